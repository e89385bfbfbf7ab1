#include "printer/text_line.h"

#include <algorithm>
#include <utility>

#include "printer/character_cell.h"

namespace printer {
namespace {

// Half a turn within the columns [left, left + width): the last row comes first and each row
// runs from right to left.
void turnHalfRound(DotMatrix& line, int left, int width) {
  DotMatrix turned(line.width(), line.height());
  for (int y = 0; y < line.height(); ++y) {
    for (int x = 0; x < line.width(); ++x) {
      if (!line.dot(x, y)) continue;
      const bool inArea = x >= left && x < left + width;
      // Column x mirrors to 2 * left + width - 1 - x: with left 10 and width 100, column 10 goes
      // to 109 and 109 to 10.
      turned.set(inArea ? 2 * left + width - 1 - x : x, inArea ? line.height() - 1 - y : y);
    }
  }
  line = std::move(turned);
}

// Clears the columns from `x` on: a character that overflowed an empty line ends at the print
// area's edge, so turning the area half round moves all of it.
void clearFrom(DotMatrix& line, int x) {
  for (int y = 0; y < line.height(); ++y) {
    for (int column = x; column < line.width(); ++column) line.clear(column, y);
  }
}

}  // namespace

void TextLine::placeCharacter(const Glyph* glyph, CellSize cell, const CharacterStyle& style,
                              std::shared_ptr<const UserCharacter> user) {
  cells_.push_back(Cell{position_, glyph, std::move(user), cell, style});
  position_ += cellAdvance(cell, style);
  end_ = std::max(end_, position_);
}

void TextLine::placeImage(DotMatrix image) {
  cells_.push_back(Cell{position_,
                        nullptr,
                        nullptr,
                        {image.width(), image.height()},
                        {},
                        static_cast<int>(images_.size())});
  position_ += image.width();
  end_ = std::max(end_, position_);
  images_.push_back(std::move(image));
}

void TextLine::moveTo(int x) {
  position_ = std::clamp(x, 0, layout_.width);
  end_ = std::max(end_, position_);
}

int TextLine::height(int blankHeight) const {
  int tallest = 0;
  for (const Cell& cell : cells_) {
    tallest =
        std::max(tallest, cell.image < 0 ? cellHeight(cell.cell, cell.style)
                                         : images_[static_cast<std::size_t>(cell.image)].height());
  }
  return cells_.empty() ? blankHeight : tallest;
}

DotMatrix TextLine::render(int blankHeight) const {
  DotMatrix line(dots_, height(blankHeight));
  const int spare = std::max(0, layout_.width - end_);
  const int shift = layout_.alignment == Alignment::Centre  ? spare / 2
                    : layout_.alignment == Alignment::Right ? spare
                                                            : 0;
  const int left = layout_.left + shift;
  for (const Cell& cell : cells_) {
    if (cell.image < 0) {
      drawCharacter(line, left + cell.x, line.height(), cell.glyph, cell.user.get(), cell.cell,
                    cell.style);
      continue;
    }
    const DotMatrix& image = images_[static_cast<std::size_t>(cell.image)];
    const int top = line.height() - image.height();
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (image.dot(x, y)) line.set(left + cell.x + x, top + y);
      }
    }
  }
  if (end_ > layout_.width) clearFrom(line, layout_.left + layout_.width);
  if (layout_.upsideDown) turnHalfRound(line, layout_.left, layout_.width);
  return line;
}

void TextLine::clear() {
  position_ = 0;
  end_ = 0;
  cells_.clear();
  images_.clear();
}

}  // namespace printer
