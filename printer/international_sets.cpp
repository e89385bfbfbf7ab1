#include "printer/international_sets.h"

#include <array>
#include <string_view>

namespace printer {
namespace {

constexpr std::string_view positions = "#$@[\\]^`{|}~";

// Each set's characters at the twelve positions, in their order; 0 keeps the ASCII one.
using Replacements = std::array<char16_t, 12>;
constexpr Replacements sets[] = {
    {},                                                                     // 0 USA
    {0, 0, u'à', u'°', u'ç', u'§', 0, 0, u'é', u'ù', u'è', u'¨'},           // 1 France
    {0, 0, u'§', u'Ä', u'Ö', u'Ü', 0, 0, u'ä', u'ö', u'ü', u'ß'},           // 2 Germany
    {u'£', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // 3 UK
    {0, 0, 0, u'Æ', u'Ø', u'Å', 0, 0, u'æ', u'ø', u'å', 0},                 // 4 Denmark I
    {0, u'¤', u'É', u'Ä', u'Ö', u'Å', u'Ü', u'é', u'ä', u'ö', u'å', u'ü'},  // 5 Sweden
    {0, 0, 0, u'°', 0, u'é', 0, u'ù', u'à', u'ò', u'è', u'ì'},              // 6 Italy
    {u'₧', 0, 0, u'¡', u'Ñ', u'¿', 0, 0, u'¨', u'ñ', 0, 0},                 // 7 Spain I
    {0, 0, 0, 0, u'¥', 0, 0, 0, 0, 0, 0, 0},                                // 8 Japan
    {0, u'¤', u'É', u'Æ', u'Ø', u'Å', u'Ü', u'é', u'æ', u'ø', u'å', u'ü'},  // 9 Norway
    {0, 0, u'É', u'Æ', u'Ø', u'Å', u'Ü', u'é', u'æ', u'ø', u'å', u'ü'},     // 10 Denmark II
    {0, 0, u'á', u'¡', u'Ñ', u'¿', u'é', 0, u'í', u'ñ', u'ó', u'ú'},        // 11 Spain II
    {0, 0, u'á', u'¡', u'Ñ', u'¿', u'é', u'ü', u'í', u'ñ', u'ó', u'ú'},     // 12 Latin America
    {0, 0, 0, 0, u'₩', 0, 0, 0, 0, 0, 0, 0},                                // 13 Korea
    {0, 0, u'Ž', u'Š', u'Đ', u'Ć', u'Č', u'ž', u'š', u'đ', u'ć', u'č'},     // 14 Slovenia
    {0, u'¥', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},                                // 15 China
};

}  // namespace

bool hasInternationalSet(int set) { return set >= 0 && set < static_cast<int>(std::size(sets)); }

char16_t internationalCharacter(int set, std::uint8_t byte) {
  const std::size_t at = positions.find(static_cast<char>(byte));
  if (!hasInternationalSet(set) || at == std::string_view::npos) return byte;
  const char16_t replaced = sets[static_cast<std::size_t>(set)][at];
  return replaced == 0 ? byte : replaced;
}

}  // namespace printer
