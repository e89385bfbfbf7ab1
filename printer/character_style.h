#pragma once
// How one character is printed: the attributes in force when it was placed, fixed for it.

namespace printer {

// Character magnification, each 1 to 8.
struct Scale {
  int width = 1;
  int height = 1;
};

struct CharacterStyle {
  Scale scale;
  bool bold = false;
  bool italic = false;  // slanted to the right, the top row furthest
  int underline = 0;    // dots thick: 0, 1 or 2
  bool reverse = false;
  bool rotated = false;  // turned 90 degrees clockwise
  int leftSpacing = 0;   // blank dots before and after the character, before magnification
  int rightSpacing = 0;
};

}  // namespace printer
