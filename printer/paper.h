#pragma once
// The printed paper: dot rows of a fixed width, one bit per dot (leftmost dot in the top bit of
// a row's first byte). A roll has an end: rows beyond `maxRows` are not kept.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace printer {

class Paper {
 public:
  Paper(int dots, std::size_t maxRows);

  int dots() const { return dots_; }
  std::size_t rows() const { return rowCount_; }
  std::size_t bytesPerRow() const { return bytesPerRow_; }
  std::size_t maxRows() const { return maxRows_; }
  bool full() const { return rowCount_ == maxRows_; }
  // False outside the paper.
  bool dot(std::size_t row, int x) const;
  // The packed bits of every row, row after row.
  const std::uint8_t* data() const { return bits_.data(); }

  // Append `count` rows of packed bits (`count` * bytesPerRow() bytes), or blank rows. Return
  // false when the roll ran out and some rows were dropped.
  bool append(const std::uint8_t* rows, std::size_t count);
  bool feed(std::size_t count);

  bool operator==(const Paper& other) const;

 private:
  std::size_t roomFor(std::size_t count) const;

  int dots_;
  std::size_t bytesPerRow_;
  std::size_t maxRows_;
  std::size_t rowCount_ = 0;
  std::vector<std::uint8_t> bits_;
};

}  // namespace printer
