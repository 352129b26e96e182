#pragma once
// Which file "Controleren" checks: the copy just made, named in the output
// field, or the input field's file when the output field is blank, as a run
// takes a blank output name for none. A name is passed on as it stands, as
// the run opens it.

#include <string>

std::string CheckedFileName(const std::string& inputName, const std::string& outputName);
