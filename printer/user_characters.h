#pragma once
// Characters a stream defines dot by dot: ESC & for the single-byte fonts, FS 2 for two-byte
// characters. Their data comes in columns, top byte first, the top dot in a byte's top bit.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "printer/character_cell.h"

namespace printer {

using UserCharacterSet = std::map<std::uint16_t, std::shared_ptr<const UserCharacter>>;

// `columns` columns of `bytesPerColumn` bytes at `data`, placed in `cell` from its top left; dots
// beyond the cell are dropped. With `fitToCell`, a pattern larger than the cell is scaled down
// to it dot by dot (FS 2's 24 x 24 in a 16-dot cell).
std::shared_ptr<const UserCharacter> userCharacter(const std::uint8_t* data, int columns,
                                                   int bytesPerColumn, CellSize cell,
                                                   bool fitToCell);

// ESC & y c1 c2, then for each character a width x and y * x bytes, as `data` holds them: adds
// each character of `cell` to `set`.
void defineUserCharacters(const std::uint8_t* params, const std::vector<std::uint8_t>& data,
                          CellSize cell, UserCharacterSet& set);

}  // namespace printer
