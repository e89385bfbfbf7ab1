#pragma once
// The line buffer: characters wait here until a line end, a wrap or a feed prints them.

#include <cstdint>
#include <vector>

#include "printer/font.h"

namespace printer {

// Character magnification, each 1 to 8.
struct Scale {
  int width = 1;
  int height = 1;
};

class TextLine {
 public:
  explicit TextLine(int dots) : dots_(dots) {}

  // Nothing placed yet: no character and no tab.
  bool empty() const { return position_ == 0; }
  // Whether a cell `width` dots wide (magnified) still fits before the paper's edge.
  bool fits(int width) const { return position_ + width <= dots_; }
  // A character cell of `cellWidth` dots before magnification; a null glyph prints as a box.
  void place(const Glyph* glyph, int cellWidth, Scale scale);
  // Moves to the next tab stop, every 8 single-byte cells; past the last one the line is full.
  void tab();

  // Dot rows of the line: its tallest character, or one line at `current` when it holds none.
  int height(Scale current) const;
  // The line's rows as packed bits; characters stand on the bottom row.
  std::vector<std::uint8_t> render(Scale current) const;
  void clear();

 private:
  struct Cell {
    int x;
    const Glyph* glyph;
    int cellWidth;
    Scale scale;
  };
  void draw(const Cell& cell, int lineHeight, std::vector<std::uint8_t>& bits) const;

  int dots_;
  int position_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace printer
