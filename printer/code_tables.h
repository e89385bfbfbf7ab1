#pragma once
// The single-byte code tables ESC t selects: what bytes 0x80-0xFF are when the printer is out
// of two-byte mode. Bytes below 0x80 are ASCII in every table.

#include <array>
#include <cstdint>
#include <span>

namespace printer {

struct CodeTable {
  int number;               // n of ESC t n
  const char* description;  // "code page 437"
  // Bytes 0x80-0xFF in Unicode; 0 where the table has no character.
  std::array<char16_t, 128> upperHalf;

  char16_t character(std::uint8_t byte) const {
    return byte < 0x80 ? byte : upperHalf[byte - 0x80U];
  }
};

// Every table the printer has, the one it starts with (code page 437, number 0) first.
std::span<const CodeTable> codeTables();

// The table of ESC t `number`, or null when the printer has none of that number.
const CodeTable* findCodeTable(int number);

}  // namespace printer
