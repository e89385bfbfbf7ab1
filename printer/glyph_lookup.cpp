#include "printer/glyph_lookup.h"

#include <utility>

#include "platform/code_page.h"

namespace printer {
namespace {

constexpr char16_t replacementCharacter = 0xFFFD;
constexpr int singleByteWidth = 8;
constexpr int doubleByteWidth = 16;

}  // namespace

GlyphLookup::GlyphLookup(std::vector<std::string> fontPaths, ReportList& reports)
    : fontPaths_(std::move(fontPaths)), reports_(reports) {}

const Glyph* GlyphLookup::singleByte(std::uint8_t byte) {
  const char text[] = {static_cast<char>(byte)};
  return lookUp(byte, std::string_view(text, 1), singleByteWidth);
}

const Glyph* GlyphLookup::doubleByte(std::uint8_t lead, std::uint8_t trail) {
  const char text[] = {static_cast<char>(lead), static_cast<char>(trail)};
  return lookUp(static_cast<std::uint16_t>(lead << 8 | trail), std::string_view(text, 2),
                doubleByteWidth);
}

const Glyph* GlyphLookup::tableByte(const CodeTable& table, std::uint8_t byte) {
  return character(table.character(byte));
}

const Glyph* GlyphLookup::character(char16_t character) {
  const Glyph* glyph = character == 0 ? nullptr : font().find(character);
  return glyph && glyph->width <= singleByteWidth ? glyph : nullptr;
}

const Glyph* GlyphLookup::lookUp(std::uint16_t key, std::string_view bytes, int cellWidth) {
  const auto cached = cache_.find(key);
  if (cached != cache_.end()) return cached->second;
  const Glyph* glyph = nullptr;
  const auto byte = static_cast<unsigned char>(bytes[0]);
  const std::u16string text =
      bytes.size() == 1 && byte < 0x80 ? std::u16string(1, byte) : platform::cp936ToUtf16(bytes);
  if (text.size() == 1 && text[0] != replacementCharacter) {
    glyph = font().find(text[0]);
    if (glyph && glyph->width > cellWidth) glyph = nullptr;
  }
  cache_.emplace(key, glyph);
  return glyph;
}

const Font& GlyphLookup::font() {
  if (!font_) {
    font_ = sharedFont(fontPaths_);
    if (!font_->loaded()) reports_.add(font_->error() + "; every character prints as a box");
  }
  return *font_;
}

}  // namespace printer
