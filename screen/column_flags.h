#pragma once
// The flags SAVESCREEN keeps between its pixel step and its line step: for each column of the
// capture, left to right, one flag per row counted from the bottom.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace pq207 {

inline constexpr std::uint8_t darkFlag = 0;   // a dot to print
inline constexpr std::uint8_t lightFlag = 1;  // paper left blank

// Kept column by column, so that the line step reads each column's flags in memory order; the
// pixel step, which goes along rows, hands them over in blocks of rows.
class ColumnFlags {
 public:
  // Light flags that follow the last column, so that a reader may take whole words anywhere.
  static constexpr std::size_t readAhead = 8;

  static constexpr std::size_t blockRows = 8;
  static constexpr std::size_t blockColumns = 128;
  // Flags of up to blockRows rows, each of up to blockColumns columns.
  using RowBlock = std::array<std::array<std::uint8_t, blockColumns>, blockRows>;

  // Room for width x height flags; what they hold is left to the pixel step.
  void resize(std::int32_t width, std::int32_t height);
  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  std::span<const std::uint8_t> column(std::int32_t k) const {
    return {flags_.get() + static_cast<std::size_t>(k) * static_cast<std::size_t>(height_),
            static_cast<std::size_t>(height_)};
  }

  // Stores rows `row` to `row + rows - 1` of columns `k` to `k + columns - 1` from `block`
  // (row by row, rows <= blockRows, columns <= blockColumns).
  void storeRows(const RowBlock& block, std::size_t rows, std::size_t columns, std::size_t row,
                 std::size_t k);

 private:
  std::unique_ptr<std::uint8_t[]> flags_;
  std::size_t capacity_ = 0;
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
};

}  // namespace pq207
