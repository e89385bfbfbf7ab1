#include "printer/paper.h"

#include <algorithm>

namespace printer {

Paper::Paper(int dots, std::size_t maxRows)
    : dots_(dots), bytesPerRow_(static_cast<std::size_t>(dots + 7) / 8), maxRows_(maxRows) {}

bool Paper::dot(std::size_t row, int x) const {
  if (row >= rowCount_ || x < 0 || x >= dots_) return false;
  const auto column = static_cast<std::size_t>(x);
  return (bits_[row * bytesPerRow_ + column / 8] >> (7 - column % 8)) & 1U;
}

std::size_t Paper::roomFor(std::size_t count) const {
  return std::min(count, maxRows_ - rowCount_);
}

bool Paper::append(const std::uint8_t* rows, std::size_t count) {
  const std::size_t kept = roomFor(count);
  bits_.insert(bits_.end(), rows, rows + kept * bytesPerRow_);
  rowCount_ += kept;
  return kept == count;
}

bool Paper::feed(std::size_t count) {
  const std::size_t kept = roomFor(count);
  bits_.resize(bits_.size() + kept * bytesPerRow_, 0);
  rowCount_ += kept;
  return kept == count;
}

bool Paper::operator==(const Paper& other) const {
  return dots_ == other.dots_ && rowCount_ == other.rowCount_ && bits_ == other.bits_;
}

}  // namespace printer
