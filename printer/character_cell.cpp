#include "printer/character_cell.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace printer {
namespace {

constexpr int maxCell = 24;
constexpr int pairGlyphWidth = 16;
constexpr int singleGlyphWidth = 8;

// At most 24 x 24 dots, leftmost dot in the top bit of a row.
struct SmallBitmap {
  int width = 0;
  int height = 0;
  std::array<std::uint32_t, maxCell> rows{};

  bool dot(int x, int y) const { return (rows[static_cast<std::size_t>(y)] >> (31 - x)) & 1U; }
  void set(int x, int y) { rows[static_cast<std::size_t>(y)] |= 0x80000000U >> x; }
  std::uint32_t inCell() const { return width == 0 ? 0 : 0xFFFFFFFFU << (32 - width); }
};

SmallBitmap box(CellSize cell) {
  SmallBitmap bitmap{.width = cell.width, .height = cell.height};
  for (int x = 1; x < cell.width - 1; ++x) {
    bitmap.set(x, 1);
    bitmap.set(x, cell.height - 2);
  }
  for (int y = 2; y < cell.height - 2; ++y) {
    bitmap.set(1, y);
    bitmap.set(cell.width - 2, y);
  }
  return bitmap;
}

// An 8-dot glyph in a cell narrower than 8 dots loses its side bearings: columns 1-6 move to
// 0-5, column 0 joins 0 and column 7 joins 5.
std::uint32_t squeezed(std::uint32_t row) {
  return (row << 1 & 0xFC000000U) | (row & 0x80000000U) | (row & 0x01000000U ? 0x04000000U : 0);
}

// The glyph in `cell`: scaled as the cell is to the font's own cell (8 or 16 dots by 16), dot
// by dot, and centred when narrower.
SmallBitmap shape(const Glyph* glyph, const UserCharacter* user, CellSize cell) {
  if (user) {
    SmallBitmap bitmap{.width = cell.width, .height = cell.height};
    for (int y = 0; y < cell.height; ++y) {
      bitmap.rows[static_cast<std::size_t>(y)] =
          user->rows[static_cast<std::size_t>(y)] & bitmap.inCell();
    }
    return bitmap;
  }
  if (!glyph) return box(cell);
  const int fontWidth = cell.width >= pairGlyphWidth ? pairGlyphWidth : singleGlyphWidth;
  SmallBitmap bitmap{.width = cell.width, .height = cell.height};
  if (cell.width < fontWidth) {
    for (int y = 0; y < cell.height; ++y) {
      const std::uint32_t row =
          glyph->rows[static_cast<std::size_t>(y * glyphHeight / cell.height)];
      bitmap.rows[static_cast<std::size_t>(y)] = squeezed(row << 16);
    }
    return bitmap;
  }
  const int width = glyph->width * cell.width / fontWidth;
  const int left = (cell.width - width) / 2;
  for (int y = 0; y < cell.height; ++y) {
    const int sourceY = y * glyphHeight / cell.height;
    for (int x = 0; x < width; ++x) {
      if (glyph->dot(x * glyph->width / width, sourceY)) bitmap.set(left + x, y);
    }
  }
  return bitmap;
}

// Each dot also one to the right, within the cell.
void embolden(SmallBitmap& bitmap) {
  for (std::uint32_t& row : bitmap.rows) row = (row | row >> 1) & bitmap.inCell();
}

// Each row moved to the right, the top row furthest: by a quarter of the cell.
void slant(SmallBitmap& bitmap) {
  const int most = std::max(1, bitmap.width / 4);
  for (int y = 0; y < bitmap.height; ++y) {
    std::uint32_t& row = bitmap.rows[static_cast<std::size_t>(y)];
    const int shift = (bitmap.height - 1 - y) * most / std::max(1, bitmap.height - 1);
    row = (row >> shift) & bitmap.inCell();
  }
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

int cellAdvance(CellSize cell, const CharacterStyle& style) {
  const int body = style.rotated ? cell.height : cell.width;
  return (style.leftSpacing + body + style.rightSpacing) * style.scale.width;
}

void drawCharacter(DotMatrix& line, int x, int bottom, const Glyph* glyph,
                   const UserCharacter* user, CellSize cell, const CharacterStyle& style) {
  SmallBitmap bitmap = shape(glyph, user, cell);
  if (style.bold) embolden(bitmap);
  if (style.italic) slant(bitmap);
  if (style.rotated) bitmap = turn(bitmap);
  const Scale scale = style.scale;
  const int top = bottom - cellHeight(cell, style);
  // A turned narrow character is less high than the cell: it stands in the cell's middle.
  const int glyphTop = top + (cell.height - bitmap.height) / 2 * scale.height;
  const int glyphLeft = x + style.leftSpacing * scale.width;
  for (int gy = 0; gy < bitmap.height; ++gy) {
    // Only the set dots: most of a glyph is blank.
    for (std::uint32_t row = bitmap.rows[static_cast<std::size_t>(gy)]; row != 0;) {
      const int gx = std::countl_zero(row);
      row &= ~(0x80000000U >> gx);
      line.fill(glyphLeft + gx * scale.width, glyphTop + gy * scale.height, scale.width,
                scale.height);
    }
  }
  const int advance = cellAdvance(cell, style);
  // Turned characters are never underlined.
  if (style.underline > 0 && !style.rotated) {
    line.fill(x, bottom - style.underline, advance, style.underline);
  }
  if (style.reverse) line.invert(x, top, advance, bottom - top);
}

}  // namespace printer
