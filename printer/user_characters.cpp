#include "printer/user_characters.h"

#include <algorithm>

namespace printer {

std::shared_ptr<const UserCharacter> userCharacter(const std::uint8_t* data, int columns,
                                                   int bytesPerColumn, CellSize cell,
                                                   bool fitToCell) {
  const int patternHeight = 8 * bytesPerColumn;
  const bool scale = fitToCell && (columns > cell.width || patternHeight > cell.height);
  const int width = std::min(scale ? cell.width : columns, cell.width);
  const int height = std::min(scale ? cell.height : patternHeight, cell.height);
  auto character = std::make_shared<UserCharacter>();
  for (int y = 0; y < height; ++y) {
    const int sourceY = scale ? y * patternHeight / cell.height : y;
    for (int x = 0; x < width; ++x) {
      const int sourceX = scale ? x * columns / cell.width : x;
      const std::uint8_t byte = data[sourceX * bytesPerColumn + sourceY / 8];
      if ((byte >> (7 - sourceY % 8)) & 1U) {
        character->rows[static_cast<std::size_t>(y)] |= 0x80000000U >> x;
      }
    }
  }
  return character;
}

void defineUserCharacters(const std::uint8_t* params, const std::vector<std::uint8_t>& data,
                          CellSize cell, UserCharacterSet& set) {
  const int bytesPerColumn = params[0];
  std::size_t at = 0;
  for (int code = params[1]; code <= params[2] && at < data.size(); ++code) {
    const int columns = data[at++];
    const auto size = static_cast<std::size_t>(columns) * static_cast<std::size_t>(bytesPerColumn);
    if (data.size() - at < size) return;
    set[static_cast<std::uint16_t>(code)] =
        userCharacter(data.data() + at, columns, bytesPerColumn, cell, false);
    at += size;
  }
}

}  // namespace printer
