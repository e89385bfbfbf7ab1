#pragma once
// A raster image as it arrives, row after row of packed bits (leftmost dot in the top bit):
// each row becomes paper dots as soon as it is complete, so no image is ever held whole.

#include <cstddef>
#include <cstdint>

#include "printer/character_style.h"
#include "printer/dot_matrix.h"

namespace printer {

class RasterImage {
 public:
  // Rows of `rowBytes` bytes, each dot `scale` paper dots, the image's left edge at paper dot
  // `left`; dots at or beyond `right` are cut off.
  RasterImage(std::size_t rowBytes, Scale scale, int left, int right, int paperDots);

  // Takes bytes of the current row; returns how many, at most `size`. When the row is complete,
  // rowReady() holds until the next take().
  std::size_t take(const std::uint8_t* data, std::size_t size);
  bool rowReady() const { return taken_ == rowBytes_ && rowBytes_ > 0; }
  // The complete row as one paper row; it is printed scale.height times.
  const DotMatrix& row() const { return row_; }
  int copies() const { return scale_.height; }
  // Whether some dot fell beyond `right`.
  bool cut() const { return cut_; }

 private:
  std::size_t rowBytes_;
  Scale scale_;
  int left_;
  int right_;
  std::size_t taken_ = 0;
  DotMatrix row_;
  bool cut_ = false;
};

}  // namespace printer
