#include "printer/font.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <string_view>

namespace printer {
namespace {

constexpr std::size_t basicPlaneSize = 0x10000;

std::optional<unsigned> hexDigit(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return std::nullopt;
}

std::optional<std::uint32_t> hexNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 6) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : digits) {
    const auto digit = hexDigit(c);
    if (!digit) return std::nullopt;
    value = value * 16 + *digit;
  }
  return value;
}

// A line that is not "code:bitmap" with a bitmap of 8 x 16 or 16 x 16 is skipped.
std::optional<Glyph> parseBitmap(std::string_view hex) {
  if (hex.size() != 32 && hex.size() != 64) return std::nullopt;
  Glyph glyph;
  glyph.width = hex.size() == 32 ? 8 : 16;
  const std::size_t digitsPerRow = hex.size() / glyphHeight;
  for (int row = 0; row < glyphHeight; ++row) {
    const auto bits =
        hexNumber(hex.substr(static_cast<std::size_t>(row) * digitsPerRow, digitsPerRow));
    if (!bits) return std::nullopt;
    glyph.rows[static_cast<std::size_t>(row)] =
        static_cast<std::uint16_t>(glyph.width == 8 ? *bits << 8 : *bits);
  }
  return glyph;
}

std::filesystem::path pathFromUtf8(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

}  // namespace

const Glyph* Font::find(char32_t codePoint) const {
  if (codePoint >= index_.size()) return nullptr;
  const std::int32_t number = index_[codePoint];
  return number < 0 ? nullptr : &glyphs_[static_cast<std::size_t>(number)];
}

Font Font::load(const std::string& path) {
  Font font;
  std::ifstream in(pathFromUtf8(path));
  if (!in) {
    font.error_ = "cannot open the font " + path;
    return font;
  }
  font.index_.assign(basicPlaneSize, -1);
  std::string line;
  while (std::getline(in, line)) {
    const std::string_view text(line);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos) continue;
    const auto code = hexNumber(text.substr(0, colon));
    if (!code || *code >= basicPlaneSize) continue;
    std::string_view bitmap = text.substr(colon + 1);
    if (!bitmap.empty() && bitmap.back() == '\r') bitmap.remove_suffix(1);
    const auto glyph = parseBitmap(bitmap);
    if (!glyph) continue;
    font.index_[*code] = static_cast<std::int32_t>(font.glyphs_.size());
    font.glyphs_.push_back(*glyph);
  }
  if (in.bad()) {
    font = Font{};
    font.error_ = "cannot read the font " + path;
  } else if (font.glyphs_.empty()) {
    font.index_.clear();
    font.error_ = "no glyphs in the font " + path;
  }
  return font;
}

Font Font::loadFirst(const std::vector<std::string>& paths) {
  if (paths.size() == 1) return load(paths.front());
  std::string places;
  for (const std::string& path : paths) {
    if (std::ifstream(pathFromUtf8(path))) return load(path);
    places += (places.empty() ? "" : ", ") + path;
  }
  Font font;
  font.error_ = "no font found (looked for " + places + ")";
  return font;
}

std::shared_ptr<const Font> sharedFont(const std::string& path) {
  return sharedFont(std::vector<std::string>{path});
}

std::shared_ptr<const Font> sharedFont(const std::vector<std::string>& paths) {
  static std::mutex mutex;
  static std::map<std::vector<std::string>, std::shared_ptr<const Font>> fonts;
  const std::lock_guard lock(mutex);
  std::shared_ptr<const Font>& font = fonts[paths];
  if (!font) font = std::make_shared<const Font>(Font::loadFirst(paths));
  return font;
}

}  // namespace printer
