#pragma once
// Text at the edge of the Windows API: the program keeps UTF-8 in
// std::string, the system takes and gives UTF-16. Bytes that are no UTF-8
// become U+FFFD, as the system's own conversion makes them.

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
