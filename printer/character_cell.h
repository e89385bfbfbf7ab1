#pragma once
// Draws one character cell onto a line: the glyph shaped to its cell (centred, narrowed for the
// narrow font, or a box when there is none), made bolder, turned, magnified, underlined and
// reversed as its style says.

#include "printer/character_style.h"
#include "printer/dot_matrix.h"
#include "printer/font.h"

namespace printer {

// A character's cell before magnification: 16 dots for a pair, 8 for a single byte, 6 for a
// single byte in the narrow font.
inline constexpr int wideCellWidth = 16;
inline constexpr int singleCellWidth = 8;
inline constexpr int narrowCellWidth = 6;

// The dots the cell takes along the line, spacing included.
int cellAdvance(int cellWidth, const CharacterStyle& style);
// The dot rows the cell takes.
inline int cellHeight(const CharacterStyle& style) { return glyphHeight * style.scale.height; }

// Draws the cell with its left edge at `x` and its bottom row just above `bottom`. A null glyph
// draws a box: an outline one dot inside the cell.
void drawCharacter(DotMatrix& line, int x, int bottom, const Glyph* glyph, int cellWidth,
                   const CharacterStyle& style);

}  // namespace printer
