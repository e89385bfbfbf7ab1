#pragma once
// Bitmap glyphs from a hex font file ("XXXX:hex", 32 hex digits for 8 x 16, 64 for 16 x 16).
// A font is loaded once per process and path and shared by every printer.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace printer {

inline constexpr int glyphHeight = 16;

struct Glyph {
  int width = 8;                                  // 8 or 16 dots
  std::array<std::uint16_t, glyphHeight> rows{};  // leftmost dot in the top bit
  bool dot(int x, int y) const { return (rows[y] >> (15 - x)) & 1U; }
};

class Font {
 public:
  // A glyph for a code point of the basic plane, or null when the font has none.
  const Glyph* find(char32_t codePoint) const;
  bool loaded() const { return !glyphs_.empty(); }
  // Why the font has no glyphs (empty when it loaded).
  const std::string& error() const { return error_; }

  static Font load(const std::string& path);
  // The first of `paths` that opens; when none does, the error names every place looked in.
  static Font loadFirst(const std::vector<std::string>& paths);

 private:
  std::vector<Glyph> glyphs_;
  std::vector<std::int32_t> index_;  // code point -> glyph number, -1 for none
  std::string error_;
};

// The process-wide font of `path` (or of the first of `paths` that opens), loaded on first
// request. Paths are UTF-8.
std::shared_ptr<const Font> sharedFont(const std::string& path);
std::shared_ptr<const Font> sharedFont(const std::vector<std::string>& paths);

}  // namespace printer
