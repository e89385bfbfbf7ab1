#pragma once
// Everything the commands set that lasts until it is set again or the printer is reset.

#include <optional>
#include <vector>

#include "printer/character_style.h"
#include "printer/code_tables.h"
#include "printer/page_buffer.h"
#include "printer/printer_model.h"
#include "printer/text_line.h"

namespace printer {

struct PrintSettings {
  // The settings of `model` at power-on and after ESC @.
  explicit PrintSettings(const PrinterModel& model);

  Scale scale;
  bool emphasis = false;
  bool doubleStrike = false;
  bool italic = false;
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
  int internationalSet = 0;     // ESC R
  bool userCharacters = false;  // ESC %: the characters ESC & defined in place of the font's
  // Tab stops in dots from the print area's left edge, ascending; none: every 8 cells of
  // font A.
  std::optional<std::vector<int>> tabStops;
  // Page mode's print area and direction (ESC W, ESC T), kept in standard mode too.
  PageArea pageArea;
  int pageDirection = 0;
};

}  // namespace printer
