#pragma once
// Draws one character cell onto a line: the glyph shaped to its cell (scaled from the font's
// 16 rows to the cell's height, centred, narrowed for a narrow font, or a box when there is
// none), made bolder, slanted, turned, magnified, underlined and reversed as its style says.

#include <array>
#include <cstdint>

#include "printer/character_style.h"
#include "printer/dot_matrix.h"
#include "printer/font.h"

namespace printer {

// A character's cell before magnification, at most 24 x 24 dots. The font's glyphs are 8 dots
// wide for one byte and 16 for a pair: a cell of 16 dots or more holds a pair's glyph.
struct CellSize {
  int width = 8;
  int height = glyphHeight;
};

// A character defined dot by dot (ESC &, FS 2): drawn as it is in its cell, not scaled.
struct UserCharacter {
  std::array<std::uint32_t, 24> rows{};  // leftmost dot in the top bit
};

// The dots the cell takes along the line, spacing included.
int cellAdvance(CellSize cell, const CharacterStyle& style);
// The dot rows the cell takes.
inline int cellHeight(CellSize cell, const CharacterStyle& style) {
  return cell.height * style.scale.height;
}

// Draws the cell with its left edge at `x` and its bottom row just above `bottom`: the user's
// character when there is one, else the glyph; a null glyph draws a box, an outline one dot
// inside the cell.
void drawCharacter(DotMatrix& line, int x, int bottom, const Glyph* glyph,
                   const UserCharacter* user, CellSize cell, const CharacterStyle& style);

}  // namespace printer
