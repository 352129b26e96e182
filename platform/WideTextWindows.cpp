/*
 * Converts between UTF-8 and UTF-16 with two system calls each way: the first, without a buffer,
 * measures the result, and the second fills a string of that size.
 */
#include "WideText.h"

#include <windows.h>

#include <limits>
#include <new>

namespace {

int CheckedLength(std::size_t size) {
  // The system calls take lengths as int; a larger size would be cut off by the cast.
  if (size > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::bad_alloc();
  return static_cast<int>(size);
}

}  // namespace

std::wstring WideText(std::string_view utf8) {
  // The system call treats a length of 0 as an error, so empty text returns early.
  if (utf8.empty()) return {};
  const int length = CheckedLength(utf8.size());
  std::wstring wide(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8Text(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int length = CheckedLength(wide.size());
  std::string utf8(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), length, utf8.data(), static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}
