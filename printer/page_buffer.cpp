#include "printer/page_buffer.h"

#include <algorithm>

namespace printer {

PageBuffer::PageBuffer(int paperDots, int length)
    : paperDots_(paperDots),
      length_(length),
      area_{0, 0, paperDots, length},
      page_(paperDots, length) {}

void PageBuffer::setArea(PageArea area) {
  area.x = std::clamp(area.x, 0, paperDots_ - 1);
  area.width = std::clamp(area.width, 1, paperDots_ - area.x);
  area.y = std::clamp(area.y, 0, length_ - 1);
  area.height = std::clamp(area.height, 1, length_ - area.y);
  area_ = area;
  // What was drawn before stays where it lies within the new page.
  DotMatrix resized(paperDots_, area.y + area.height);
  for (int row = 0; row < std::min(page_.height(), resized.height()); ++row) {
    std::copy(page_.row(row), page_.row(row) + page_.bytesPerRow(), resized.row(row));
  }
  page_ = std::move(resized);
  y_ = 0;
}

void PageBuffer::setY(int y) { y_ = std::clamp(y, 0, lineCount()); }

void PageBuffer::setDirection(int direction) {
  direction_ = direction & 3;
  y_ = 0;
}

int PageBuffer::lineWidth() const { return direction_ % 2 == 0 ? area_.width : area_.height; }

int PageBuffer::lineCount() const { return direction_ % 2 == 0 ? area_.height : area_.width; }

// A dot at `x` along the line and `y` across it, placed in the area as the direction runs.
void PageBuffer::draw(int x, int y) {
  if (x < 0 || y < 0 || x >= lineWidth() || y >= lineCount()) return;
  const int right = area_.x + area_.width - 1;
  const int bottom = area_.y + area_.height - 1;
  switch (direction_) {
    case 0:
      return page_.set(area_.x + x, area_.y + y);
    case 1:
      return page_.set(area_.x + y, bottom - x);
    case 2:
      return page_.set(right - x, bottom - y);
    default:
      return page_.set(right - y, area_.y + x);
  }
}

void PageBuffer::append(const DotMatrix& rows) {
  for (int row = 0; row < rows.height(); ++row) {
    for (int x = 0; x < rows.width(); ++x) {
      if (rows.dot(x, row)) draw(x, y_ + row);
    }
  }
  setY(y_ + rows.height());
}

void PageBuffer::clear() {
  page_ = DotMatrix(paperDots_, page_.height());
  y_ = 0;
}

}  // namespace printer
