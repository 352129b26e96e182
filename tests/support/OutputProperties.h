#pragma once
// What every anonymised output must satisfy, whatever the input was.

#include <string>
#include <string_view>

// An empty text when output holds; otherwise what is wrong with it.
inline std::string OutputPropertyViolation(std::string_view output) {
  constexpr std::string_view kMasked = "   1 NAME ++++++/*** ******/";
  if (!output.empty() && !output.ends_with("\r\n")) return "output does not end with CR LF";
  std::size_t pos = 0;
  while (pos < output.size()) {
    const std::size_t end = output.find("\r\n", pos);
    const std::string_view line = output.substr(pos, end - pos);
    pos = end + 2;
    if (line.find_first_of("\r\n") != std::string_view::npos) return "bare CR or LF in line: " + std::string(line);
    if (line.find(" NOTE ") != std::string_view::npos || line.ends_with(" NOTE") ||
        line.find(" SNOTE ") != std::string_view::npos || line.ends_with(" SNOTE")) {
      return "line would open a note: " + std::string(line);
    }
    if (line.find("1 NAME") != std::string_view::npos && line != kMasked) return "name not masked: " + std::string(line);
  }
  return {};
}
