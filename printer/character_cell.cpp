#include "printer/character_cell.h"

#include <array>
#include <bit>
#include <cstdint>

namespace printer {
namespace {

// At most 16 x 16 dots, leftmost dot in the top bit of a row.
struct SmallBitmap {
  int width = 0;
  int height = glyphHeight;
  std::array<std::uint16_t, glyphHeight> rows{};

  bool dot(int x, int y) const { return (rows[static_cast<std::size_t>(y)] >> (15 - x)) & 1U; }
  void set(int x, int y) {
    rows[static_cast<std::size_t>(y)] =
        static_cast<std::uint16_t>(rows[static_cast<std::size_t>(y)] | (0x8000U >> x));
  }
};

SmallBitmap box(int width) {
  SmallBitmap bitmap{.width = width};
  for (int x = 1; x < width - 1; ++x) {
    bitmap.set(x, 1);
    bitmap.set(x, glyphHeight - 2);
  }
  for (int y = 2; y < glyphHeight - 2; ++y) {
    bitmap.set(1, y);
    bitmap.set(width - 2, y);
  }
  return bitmap;
}

// The glyph in a cell of `cellWidth`: as it is, centred when narrower, and squeezed when wider
// (an 8-dot glyph in the 6-dot narrow cell loses its side bearings: its outer columns fold in).
SmallBitmap shape(const Glyph* glyph, int cellWidth) {
  if (!glyph) return box(cellWidth);
  SmallBitmap bitmap{.width = cellWidth};
  for (std::size_t y = 0; y < glyphHeight; ++y) {
    const std::uint16_t row = glyph->rows[y];
    if (glyph->width <= cellWidth) {
      bitmap.rows[y] = static_cast<std::uint16_t>(row >> (cellWidth - glyph->width) / 2);
    } else {
      // An 8-dot glyph in the narrow cell: columns 1-6 move to 0-5, column 0 joins 0 and
      // column 7 joins 5.
      bitmap.rows[y] = static_cast<std::uint16_t>((row << 1 & 0xFC00) | (row & 0x8000) |
                                                  (row & 0x0100 ? 0x0400 : 0));
    }
  }
  return bitmap;
}

// Each dot also one to the right, within the cell.
void embolden(SmallBitmap& bitmap) {
  const auto inCell = static_cast<std::uint16_t>(0xFFFF0000U >> bitmap.width);
  for (std::uint16_t& row : bitmap.rows)
    row = static_cast<std::uint16_t>((row | row >> 1) & inCell);
}

// 90 degrees clockwise: the top row becomes the right column.
SmallBitmap turn(const SmallBitmap& bitmap) {
  SmallBitmap turned{.width = bitmap.height, .height = bitmap.width};
  for (int y = 0; y < bitmap.height; ++y) {
    for (int x = 0; x < bitmap.width; ++x) {
      if (bitmap.dot(x, y)) turned.set(bitmap.height - 1 - y, x);
    }
  }
  return turned;
}

}  // namespace

int cellAdvance(int cellWidth, const CharacterStyle& style) {
  const int body = style.rotated ? glyphHeight : cellWidth;
  return (style.leftSpacing + body + style.rightSpacing) * style.scale.width;
}

void drawCharacter(DotMatrix& line, int x, int bottom, const Glyph* glyph, int cellWidth,
                   const CharacterStyle& style) {
  SmallBitmap bitmap = shape(glyph, cellWidth);
  if (style.bold) embolden(bitmap);
  if (style.rotated) bitmap = turn(bitmap);
  const Scale scale = style.scale;
  const int top = bottom - cellHeight(style);
  // A turned narrow character is less high than the cell: it stands in the cell's middle.
  const int glyphTop = top + (glyphHeight - bitmap.height) / 2 * scale.height;
  const int glyphLeft = x + style.leftSpacing * scale.width;
  for (int gy = 0; gy < bitmap.height; ++gy) {
    // Only the set dots: most of a glyph is blank.
    for (unsigned row = bitmap.rows[static_cast<std::size_t>(gy)]; row != 0;) {
      const int gx = std::countl_zero(static_cast<std::uint16_t>(row));
      row &= ~(0x8000U >> gx);
      line.fill(glyphLeft + gx * scale.width, glyphTop + gy * scale.height, scale.width,
                scale.height);
    }
  }
  const int advance = cellAdvance(cellWidth, style);
  // Turned characters are never underlined.
  if (style.underline > 0 && !style.rotated) {
    line.fill(x, bottom - style.underline, advance, style.underline);
  }
  if (style.reverse) line.invert(x, top, advance, bottom - top);
}

}  // namespace printer
