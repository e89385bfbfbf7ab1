#pragma once
// The page of page mode: what is drawn into the print area waits here, in the print direction
// ESC T sets, until the page is printed; then it goes onto the paper in one piece.

#include "printer/dot_matrix.h"

namespace printer {

// The print area on the page, in paper dots: from the page's top left corner.
struct PageArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

class PageBuffer {
 public:
  // A page as wide as the paper and `length` rows long (the most the printer can print in one
  // page), all of it the print area.
  PageBuffer(int paperDots, int length);

  // Sets the print area (cut down to the page) and moves to its start.
  void setArea(PageArea area);
  // 0: left to right from the top left, 1: bottom to top from the bottom left, 2: right to
  // left from the bottom right, 3: top to bottom from the top right. Moves to the area's start.
  void setDirection(int direction);

  // The area's width and height as the print direction runs: lines are `lineWidth()` long.
  int lineWidth() const;
  int lineCount() const;
  // The top of the next line, in dots from the area's start across the direction of print.
  int y() const { return y_; }
  // Kept within the area: a position beyond it prints nothing.
  void setY(int y);

  // Draws `rows` (lineWidth() wide) with their top at y(), then moves below them.
  void append(const DotMatrix& rows);
  void feed(int count) { setY(y_ + count); }
  // Everything drawn so far, as paper rows from the top of the page to the area's bottom.
  const DotMatrix& page() const { return page_; }
  void clear();

 private:
  void draw(int x, int y);

  int paperDots_;
  int length_;
  PageArea area_;
  int direction_ = 0;
  int y_ = 0;
  DotMatrix page_;
};

}  // namespace printer
