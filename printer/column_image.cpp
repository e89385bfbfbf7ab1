#include "printer/column_image.h"

#include <algorithm>

namespace printer {

ColumnImage::ColumnImage(std::uint32_t columns, int bytesPerColumn, int columnWidth, int rowsPerBit,
                         int room)
    : bytesPerColumn_(bytesPerColumn),
      columnWidth_(columnWidth),
      rowsPerBit_(rowsPerBit),
      image_(static_cast<int>(
                 std::min<std::int64_t>(std::int64_t{columns} * columnWidth, std::max(room, 0))),
             8 * bytesPerColumn * rowsPerBit),
      cut_(std::int64_t{columns} * columnWidth > std::max(room, 0)) {}

void ColumnImage::take(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i, ++taken_) {
    const auto column =
        static_cast<std::int64_t>(taken_ / static_cast<std::uint64_t>(bytesPerColumn_));
    const int x = static_cast<int>(std::min<std::int64_t>(column * columnWidth_, image_.width()));
    if (x >= image_.width()) continue;
    const int top =
        static_cast<int>(taken_ % static_cast<std::uint64_t>(bytesPerColumn_)) * 8 * rowsPerBit_;
    for (int bit = 0; bit < 8; ++bit) {
      if ((data[i] >> (7 - bit)) & 1U) {
        image_.fill(x, top + bit * rowsPerBit_, columnWidth_, rowsPerBit_);
      }
    }
  }
}

}  // namespace printer
