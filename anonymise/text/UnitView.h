#pragma once
// A line or a value as code units (CodeUnits.h): every index and size is
// counted in units, whatever their width, so that no rule counts the bytes
// of a UTF-16 file.

#include <cstddef>
#include <string_view>

#include "CodeUnits.h"

template <class Units>
class TUnitView {
 public:
  static constexpr std::size_t kWidth = Units::kWidth;

  constexpr TUnitView() = default;
  explicit TUnitView(std::string_view bytes) : bytes_(bytes) {}

  char32_t operator[](std::size_t at) const { return Units::At(bytes_.data() + at * kWidth); }
  std::size_t size() const { return bytes_.size() / kWidth; }
  bool empty() const { return bytes_.empty(); }
  char32_t front() const { return (*this)[0]; }
  char32_t back() const { return (*this)[size() - 1]; }

  // The units from first on, count of them at most.
  TUnitView substr(std::size_t first, std::size_t count = std::string_view::npos) const {
    return TUnitView(bytes_.substr(first * kWidth, count == std::string_view::npos ? count : count * kWidth));
  }
  // Whether the units spell ascii, unit by unit.
  bool Spells(std::size_t first, std::string_view ascii) const {
    if (first + ascii.size() > size()) return false;
    for (std::size_t k = 0; k < ascii.size(); ++k) {
      if ((*this)[first + k] != static_cast<unsigned char>(ascii[k])) return false;
    }
    return true;
  }
  // The bytes the units take in the file.
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};
