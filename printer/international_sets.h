#pragma once
// The international character sets ESC R selects: each replaces the same twelve ASCII
// positions (# $ @ [ \ ] ^ ` { | } ~) with characters of its language.

#include <cstdint>

namespace printer {

// The character byte `byte` (below 0x80) stands for in set `set`; the byte itself where the
// set keeps it. Set 0 (USA) keeps them all.
char16_t internationalCharacter(int set, std::uint8_t byte);
// Whether ESC R has a set of this number.
bool hasInternationalSet(int set);

}  // namespace printer
