#pragma once
// A line of a file as UTF-8 for a screen: UTF-16 units decoded, bytes read
// as UTF-8 when they are and otherwise as Windows-1252 (what most old
// single-byte exports are close to). A control character or a mark that
// turns the text around, which could steer a terminal or hide what the
// line says, becomes U+FFFD, and a tab a blank.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "CodeUnits.h"
#include "UnitView.h"

namespace display_text {

// Controls, and the marks that turn the direction of text around.
constexpr bool SteersTheScreen(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

inline void PutUtf8(char32_t c, std::string& out) {
  if (SteersTheScreen(c)) c = c == '\t' ? U' ' : U'\uFFFD';
  if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) c = U'\uFFFD';
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The length of the UTF-8 sequence at bytes[i], or 0 when none starts there.
inline std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
  }
  return length;
}

inline bool IsUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
    } else if (const std::size_t length = Utf8SequenceAt(bytes, i); length > 0) {
      i += length;
    } else {
      return false;
    }
  }
  return true;
}

// Windows-1252's characters from 0x80 to 0x9F; 0 where it has none.
inline constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace display_text

// Appends text to out.
template <class Units>
void AppendDisplayUtf8(std::string_view text, std::string& out) {
  using namespace display_text;
  if constexpr (Units::kWidth == 1) {
    // Most lines are plain ASCII, which stays as it is.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; })) {
      out += text;
      return;
    }
  }
  if constexpr (Units::kWidth == 2) {
    const TUnitView<Units> units(text);
    for (std::size_t i = 0; i < units.size(); ++i) {
      char32_t c = units[i];
      if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
        c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
      } else if (c >= 0xD800 && c < 0xE000) {
        c = U'\uFFFD';
      }
      PutUtf8(c, out);
    }
  } else if (IsUtf8(text)) {
    for (std::size_t i = 0; i < text.size();) {
      const auto byte = static_cast<unsigned char>(text[i]);
      if (byte >= 0x20 && byte < 0x7F) {
        // A run of plain ASCII in one piece.
        std::size_t end = i + 1;
        while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x20 &&
               static_cast<unsigned char>(text[end]) < 0x7F) {
          ++end;
        }
        out.append(text.substr(i, end - i));
        i = end;
      } else if (byte < 0x80) {
        PutUtf8(byte, out);
        ++i;
      } else {
        const std::size_t length = Utf8SequenceAt(text, i);
        char32_t c = byte & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) c = c << 6 | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        PutUtf8(c, out);
        i += length;
      }
    }
  } else {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      PutUtf8(byte >= 0x80 && byte < 0xA0 && kWindows1252High[byte - 0x80] != 0 ? kWindows1252High[byte - 0x80] : byte, out);
    }
  }
}
