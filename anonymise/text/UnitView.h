#pragma once
// A value's text as code units (see CodeUnits.h): indexes and sizes count
// units, whatever their width, so that no reader counts the bytes of a
// UTF-16 file.

#include <cstddef>
#include <string_view>

// A view of bytes as units of Units: a byte of a file of bytes, a UTF-16
// unit of a UTF-16 file, in the file's byte order. Valid as long as the
// bytes it views.
template <class Units>
class TUnitView {
 public:
  TUnitView() = default;
  explicit TUnitView(std::string_view bytes) : bytes_(bytes) {}

  // Unit i; i < size().
  char32_t operator[](std::size_t i) const { return Units::At(bytes_.data() + i * Units::kWidth); }
  std::size_t size() const { return bytes_.size() / Units::kWidth; }
  bool empty() const { return bytes_.empty(); }
  // count units from unit first, as far as there are; first <= size().
  TUnitView substr(std::size_t first, std::size_t count = std::string_view::npos) const {
    const std::size_t rest = size() - first;
    return TUnitView(bytes_.substr(first * Units::kWidth, (count < rest ? count : rest) * Units::kWidth));
  }
  // The units' bytes.
  std::string_view bytes() const { return bytes_; }

 private:
  std::string_view bytes_;
};
