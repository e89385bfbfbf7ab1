#pragma once
// Code page 936 as the Windows converter has it, in data (code_page_936_data.cpp, made by
// make_code_page_936.sh from the system's own conversions): the builds for other systems convert
// by it, so every build sends the same bytes for every character.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform::cp936 {

inline constexpr unsigned firstLead = 0x81;
inline constexpr unsigned lastLead = 0xFE;
inline constexpr unsigned firstTrail = 0x40;
inline constexpr unsigned lastTrail = 0xFE;
inline constexpr std::size_t trailsPerLead = lastTrail - firstTrail + 1;
inline constexpr std::size_t pairCount = (lastLead - firstLead + 1) * trailsPerLead;
// No character: U+FFFF is none that any byte sequence of the code page stands for.
inline constexpr char16_t noUnit = 0xFFFF;

// The character of each byte on its own; noUnit for a lead byte and a byte that stands for none.
extern const char16_t singleByteUnits[256];
// The character of each lead byte and trail byte, row by row (a lead byte a row); noUnit where
// the pair stands for none. A trail byte outside firstTrail-lastTrail makes no pair with any.
extern const char16_t pairUnits[pairCount];

// A character the converter writes as bytes that do not read back as it.
struct OneWayEncoding {
  char16_t unit;
  std::uint8_t size;
  std::uint8_t bytes[2];
};
extern const std::span<const OneWayEncoding> oneWayEncodings;

// The conversions of platform/code_page.h by this table, with the results of the Windows build:
// one default character '?' for every character the code page cannot hold (a surrogate pair is
// one character, a lone surrogate another), and U+FFFD for every byte that starts no character.
std::string fromUtf16(std::u16string_view text);
std::u16string toUtf16(std::string_view text);

}  // namespace platform::cp936
