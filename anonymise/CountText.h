#pragma once
// A progress text such as "gelezen : 12", counted up in place so that each
// step costs a few byte operations, no allocation and, but once in a
// hundred million steps or when a digit is added, no branch the processor
// could mispredict: it runs twice for every line of a file.

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

class TCountText {
 public:
  explicit TCountText(std::string_view prefix) : length_(prefix.size() + 1), digitsStart_(prefix.size()) {
    std::copy(prefix.begin(), prefix.end(), Text0());
    Text0()[prefix.size()] = '0';
  }

  void Increment() {
    // The last eight characters as a number whose lowest byte is the last digit.
    char* const window = Text0() + length_ - kWindow;
    std::uint64_t digits = LoadLastFirst(window);
    const int nines = std::countr_zero(digits ^ kEach * '9') / 8;  // the 9s at the end
    if (nines == static_cast<int>(kWindow) || static_cast<std::size_t>(nines) >= length_ - digitsStart_) {
      return IncrementCarryingFar();
    }
    // Those 9s become 0s and the digit before them goes up by one.
    const std::uint64_t carry = std::uint64_t{1} << (8 * nines);
    digits += carry - ((carry - 1) & kEach * 9);
    StoreLastFirst(window, digits);
  }

  std::string_view Text() const { return {text_.data() + kWindow, length_}; }

 private:
  static constexpr std::size_t kWindow = 8;
  static constexpr std::uint64_t kEach = 0x0101010101010101;  // times a byte value: that value in every byte

  // The text starts a window's width into the array, so that the window
  // before its last character always lies inside.
  char* Text0() { return text_.data() + kWindow; }

  static std::uint64_t LoadLastFirst(const char* p) {
    std::uint64_t value;
    std::memcpy(&value, p, sizeof value);
    return std::endian::native == std::endian::little ? __builtin_bswap64(value) : value;
  }
  static void StoreLastFirst(char* p, std::uint64_t value) {
    if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
    std::memcpy(p, &value, sizeof value);
  }

  // Digit by digit, for a carry past the window or into a new digit.
  void IncrementCarryingFar() {
    char* const text = Text0();
    std::size_t i = length_;
    while (i > digitsStart_ && text[i - 1] == '9') text[--i] = '0';
    if (i == digitsStart_) {
      text[i] = '1';
      text[length_++] = '0';
    } else {
      ++text[i - 1];
    }
  }

  std::array<char, kWindow + 64> text_{};  // room for far more digits than any file has lines
  std::size_t length_;
  std::size_t digitsStart_;
};
