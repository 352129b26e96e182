#pragma once
// A progress text such as "gelezen : 12", counted up in place so that each
// step costs a few byte operations and no allocation.

#include <array>
#include <cstddef>
#include <string_view>

class TCountText {
 public:
  explicit TCountText(std::string_view prefix) : length_(prefix.size() + 1) {
    std::copy(prefix.begin(), prefix.end(), text_.begin());
    text_[prefix.size()] = '0';
    digitsStart_ = prefix.size();
  }

  void Increment() {
    char& last = text_[length_ - 1];
    if (last != '9') {
      ++last;
      return;
    }
    std::size_t i = length_;
    while (i > digitsStart_ && text_[i - 1] == '9') text_[--i] = '0';
    if (i == digitsStart_) {
      text_[i] = '1';
      text_[length_++] = '0';
    } else {
      ++text_[i - 1];
    }
  }

  std::string_view Text() const { return {text_.data(), length_}; }

 private:
  std::array<char, 64> text_{};  // room for far more digits than any file has lines
  std::size_t length_;
  std::size_t digitsStart_;
};
