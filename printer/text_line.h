#pragma once
// The line buffer: characters and bit images wait here until a line end, a wrap or a feed
// prints them. A line takes its layout (print area, alignment, upside-down) when it starts.

#include <memory>
#include <vector>

#include "printer/character_cell.h"
#include "printer/character_style.h"
#include "printer/dot_matrix.h"
#include "printer/font.h"

namespace printer {

enum class Alignment { Left, Centre, Right };

struct LineLayout {
  int left = 0;   // the print area's first dot
  int width = 0;  // and its width in dots
  Alignment alignment = Alignment::Left;
  bool upsideDown = false;  // the whole line turned half round within the print area
};

class TextLine {
 public:
  explicit TextLine(int dots) : dots_(dots), layout_{.width = dots} {}

  // Nothing placed yet: no character, image or tab.
  bool empty() const { return end_ == 0 && cells_.empty(); }
  // The layout of the line; set it only while the line is empty.
  void setLayout(const LineLayout& layout) { layout_ = layout; }
  // Dots left before the print area's right edge; below 0 when a character wider than the
  // area was placed on the empty line (it renders cut at that edge).
  int room() const { return layout_.width - position_; }
  // The print area's width.
  int width() const { return layout_.width; }
  // Where the next cell goes, in dots from the print area's left edge.
  int position() const { return position_; }
  // A character cell before magnification: the user's character when there is one, else the
  // glyph; a null glyph prints as a box.
  void placeCharacter(const Glyph* glyph, CellSize cell, const CharacterStyle& style,
                      std::shared_ptr<const UserCharacter> user = nullptr);
  // An image that stands on the line's bottom row like a character; the caller keeps it within
  // room().
  void placeImage(DotMatrix image);
  // Moves to `x` dots from the print area's left edge (ESC $, ESC \, HT); a place beyond the
  // print area's right edge is its edge, where the line is full.
  void moveTo(int x);

  // Dot rows of the line: its tallest character or image, or `blankHeight` when it holds none
  // (only tabs).
  int height(int blankHeight) const;
  // The line as rows as wide as the paper; characters stand on the bottom row.
  DotMatrix render(int blankHeight) const;
  void clear();

 private:
  struct Cell {
    int x;
    const Glyph* glyph;
    std::shared_ptr<const UserCharacter> user;  // kept while the line waits, redefined or not
    CellSize cell;
    CharacterStyle style;
    int image = -1;  // index into images_, or -1 for a character
  };

  int dots_;
  LineLayout layout_;
  int position_ = 0;
  int end_ = 0;  // the furthest position reached: what alignment places
  std::vector<Cell> cells_;
  std::vector<DotMatrix> images_;
};

}  // namespace printer
