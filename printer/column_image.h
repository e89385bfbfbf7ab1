#pragma once
// A bit image in columns as it arrives: each column is one byte (8 dots) or three (24 dots)
// from top to bottom, the top dot in a byte's top bit. It becomes one image on the line; the
// columns beyond the room the line had are dropped as they come.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "printer/dot_matrix.h"

namespace printer {

class ColumnImage {
 public:
  // `columns` columns of `bytesPerColumn` bytes, each column `columnWidth` dots wide and each
  // bit `rowsPerBit` dot rows high, kept up to `room` dots.
  ColumnImage(std::uint32_t columns, int bytesPerColumn, int columnWidth, int rowsPerBit, int room);

  void take(const std::uint8_t* data, std::size_t size);
  // The image as far as it fits; empty (no width) for an image of no columns.
  DotMatrix takeImage() { return std::move(image_); }
  // Whether some columns did not fit.
  bool cut() const { return cut_; }

 private:
  int bytesPerColumn_;
  int columnWidth_;
  int rowsPerBit_;
  std::uint64_t taken_ = 0;
  DotMatrix image_;
  bool cut_;
};

}  // namespace printer
