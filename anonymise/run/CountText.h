#pragma once
// A progress text such as "gelezen : 12", counted up in place: it runs twice
// for every line of a file. A step writes the last two digits from a table
// of all pairs, a few instructions and no allocation; only one step in a
// hundred carries further, digit by digit, so the branch that picks the way
// goes wrong once in a hundred steps at most.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>

class TCountText {
 public:
  explicit TCountText(std::string_view prefix) : length_(prefix.size() + 1), digitsStart_(prefix.size()) {
    std::copy(prefix.begin(), prefix.end(), text_.data());
    text_[prefix.size()] = '0';
  }

  // Inlined in every instantiation of the run, the rare carry kept out.
  [[gnu::always_inline]] void Increment() {
    if (++lastTwo_ < 100) {
      std::memcpy(text_.data() + length_ - 2, kPairs.data() + 2 * lastTwo_, 2);
    } else {
      IncrementCarrying();
    }
  }

  std::string_view Text() const { return {text_.data(), length_}; }

 private:
  // "00", "01", ... "99" one after the other.
  static constexpr auto kPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
      pairs[2 * i] = static_cast<char>('0' + i / 10);
      pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
  }();

  // Digit by digit: a carry out of the last two digits, and every step
  // while the count has a single digit.
  [[gnu::noinline]] void IncrementCarrying() {
    std::size_t i = length_;
    while (i > digitsStart_ && text_[i - 1] == '9') text_[--i] = '0';
    if (i == digitsStart_) {
      text_[i] = '1';
      text_[length_++] = '0';
    } else {
      ++text_[i - 1];
    }
    lastTwo_ = length_ - digitsStart_ < 2 ? 99 : static_cast<std::size_t>(text_[length_ - 2] - '0') * 10 +
                                                     static_cast<std::size_t>(text_[length_ - 1] - '0');
  }

  std::array<char, 64> text_{};  // room for far more digits than any file has lines
  std::size_t length_;
  std::size_t digitsStart_;
  std::size_t lastTwo_ = 99;  // the value of the last two digits; 99 while there is one digit only
};
