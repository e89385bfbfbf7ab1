#pragma once
// Bar codes and 2-D codes from the symbology library: the modules of a symbol, one dot each,
// for the printer to scale to its own module size.

#include <optional>
#include <span>
#include <string>

#include "printer/dot_matrix.h"

namespace printer {

// What the library is asked for; the numbers are its own (zint.h).
struct SymbolSpec {
  int symbology = 0;
  int option1 = -1;
  int option2 = 0;
  int option3 = 0;
  int inputMode = 0;
  int outputOptions = 0;
  // Bitmap pixels a module is wide: 1 for the symbols of square or bar modules; MaxiCode's
  // hexagons need more to be drawn.
  float pixelsPerModule = 1.0F;
};

struct EncodedSymbol {
  DotMatrix modules;
  std::string text;  // the human-readable text the library gives, e.g. with check digits
};

// The symbol of `data`, without quiet zones; none with the library's reason in `error`.
std::optional<EncodedSymbol> encodeSymbol(const SymbolSpec& spec,
                                          std::span<const std::uint8_t> data, std::string& error);

}  // namespace printer
