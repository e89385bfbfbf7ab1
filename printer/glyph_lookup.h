#pragma once
// Characters to glyphs: code page 936 characters, converted once per printer since a
// conversion is far dearer than a lookup, and characters of the single-byte code tables. The
// font is fetched on the first character.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "printer/code_tables.h"
#include "printer/font.h"
#include "printer/report_list.h"

namespace printer {

class GlyphLookup {
 public:
  GlyphLookup(std::vector<std::string> fontPaths, ReportList& reports);

  // Null means the character prints as a box: no mapping, no glyph, or a glyph wider than
  // the character's cell (8 dots for a single byte, 16 for a pair).
  const Glyph* singleByte(std::uint8_t byte);
  const Glyph* doubleByte(std::uint8_t lead, std::uint8_t trail);
  // A byte of a single-byte code table, in an 8-dot cell.
  const Glyph* tableByte(const CodeTable& table, std::uint8_t byte);
  // A character of the basic plane in an 8-dot cell; 0 is none.
  const Glyph* character(char16_t character);

 private:
  const Glyph* lookUp(std::uint16_t key, std::string_view bytes, int cellWidth);
  const Font& font();

  std::vector<std::string> fontPaths_;
  ReportList& reports_;
  std::shared_ptr<const Font> font_;
  std::unordered_map<std::uint16_t, const Glyph*> cache_;
};

}  // namespace printer
