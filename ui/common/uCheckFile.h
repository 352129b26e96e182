#pragma once
// Which file "Controleren" checks in either window, and the name its
// findings show.

#include <string>

// The output field's file (the copy just made), or the input field's when
// the output field is empty or blank, as the run finds it blank: only bytes
// up to and including the space. The name is handed over as it stands, as
// the run opens it.
std::string CheckedFileName(const std::string& inputField, const std::string& outputField);

// The name without its folder, as the findings begin with it
// ("kopie.ged:8: naamdeel: 2 GIVN Hendrik"). Names are UTF-8.
std::string NameWithoutFolder(const std::string& name);
