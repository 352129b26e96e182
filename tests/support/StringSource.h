#pragma once
// An in-memory input that hands out its bytes in chunks of a chosen size, so
// that a test reaches every place where a read can end.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "ByteSource.h"

class TStringSource final : public IRereadableSource {
 public:
  explicit TStringSource(std::string_view bytes, std::size_t chunk = 1 << 20)
      : all_(bytes), bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(char* destination, std::size_t size) override {
    const std::size_t n = std::min({size, chunk_, bytes_.size()});
    std::memcpy(destination, bytes_.data(), n);
    bytes_.remove_prefix(n);
    return n;
  }
  void Rewind() override { bytes_ = all_; }

 private:
  std::string_view all_;
  std::string_view bytes_;
  std::size_t chunk_;
};
