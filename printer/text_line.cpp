#include "printer/text_line.h"

#include <algorithm>

namespace printer {
namespace {

constexpr int singleCellWidth = 8;
constexpr int tabStopWidth = 8 * singleCellWidth;

// An outline one dot inside the cell, so neighbouring boxes stay apart.
constexpr Glyph makeBox(int width) {
  Glyph box;
  box.width = width;
  const auto top = static_cast<std::uint16_t>(width == 8 ? 0x7E00 : 0x7FFE);
  const auto sides = static_cast<std::uint16_t>(width == 8 ? 0x4200 : 0x4002);
  box.rows[1] = top;
  for (int row = 2; row < glyphHeight - 2; ++row) box.rows[static_cast<std::size_t>(row)] = sides;
  box.rows[glyphHeight - 2] = top;
  return box;
}

constexpr Glyph narrowBox = makeBox(8);
constexpr Glyph wideBox = makeBox(16);

}  // namespace

void TextLine::place(const Glyph* glyph, int cellWidth, Scale scale) {
  if (!glyph) glyph = cellWidth == singleCellWidth ? &narrowBox : &wideBox;
  cells_.push_back(Cell{position_, glyph, cellWidth, scale});
  position_ += cellWidth * scale.width;
}

void TextLine::tab() { position_ = std::min(dots_, (position_ / tabStopWidth + 1) * tabStopWidth); }

int TextLine::height(Scale current) const {
  if (cells_.empty()) return glyphHeight * current.height;
  int tallest = 1;
  for (const Cell& cell : cells_) tallest = std::max(tallest, cell.scale.height);
  return glyphHeight * tallest;
}

std::vector<std::uint8_t> TextLine::render(Scale current) const {
  const int lineHeight = height(current);
  const auto bytesPerRow = static_cast<std::size_t>(dots_ + 7) / 8;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(lineHeight) * bytesPerRow, 0);
  for (const Cell& cell : cells_) draw(cell, lineHeight, bits);
  return bits;
}

void TextLine::draw(const Cell& cell, int lineHeight, std::vector<std::uint8_t>& bits) const {
  const Glyph& glyph = *cell.glyph;
  const auto bytesPerRow = static_cast<std::size_t>(dots_ + 7) / 8;
  const int left = cell.x + (cell.cellWidth - glyph.width) / 2 * cell.scale.width;
  const int top = lineHeight - glyphHeight * cell.scale.height;
  for (int gy = 0; gy < glyphHeight; ++gy) {
    for (int gx = 0; gx < glyph.width; ++gx) {
      if (!glyph.dot(gx, gy)) continue;
      const int x0 = left + gx * cell.scale.width;
      const int x1 = std::min(dots_, x0 + cell.scale.width);
      for (int y = top + gy * cell.scale.height; y < top + (gy + 1) * cell.scale.height; ++y) {
        std::uint8_t* row = bits.data() + static_cast<std::size_t>(y) * bytesPerRow;
        for (int x = x0; x < x1; ++x) {
          row[x / 8] = static_cast<std::uint8_t>(row[x / 8] | (0x80U >> (x % 8)));
        }
      }
    }
  }
}

void TextLine::clear() {
  position_ = 0;
  cells_.clear();
}

}  // namespace printer
