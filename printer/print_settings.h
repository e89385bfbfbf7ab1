#pragma once
// Everything the commands set that lasts until it is set again or the printer is reset.

#include <optional>

#include "printer/character_style.h"
#include "printer/code_tables.h"
#include "printer/text_line.h"

namespace printer {

struct PrintSettings {
  Scale scale;
  bool emphasis = false;
  bool doubleStrike = false;
  int underline = 0;  // single-byte characters
  int twoByteUnderline = 0;
  bool reverse = false;
  bool upsideDown = false;
  bool rotated = false;
  bool narrowFont = false;
  Alignment alignment = Alignment::Left;
  int leftMargin = 0;
  int printAreaWidth = 0xFFFF;     // the paper's width cuts it down
  std::optional<int> lineSpacing;  // none: a line advances by its own height
  int characterSpacing = 0;        // after each single-byte character
  int twoByteLeftSpacing = 0;
  int twoByteRightSpacing = 0;
  const CodeTable* codeTable = &codeTables().front();
  bool twoByteMode = true;
};

}  // namespace printer
