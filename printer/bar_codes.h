#pragma once
// GS k: the bar code kinds a printer knows and how each one's data becomes a symbol of the
// symbology library, with check digits computed or checked as a printer does.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "printer/zint_encoder.h"

namespace printer {

struct BarCodeRequest {
  SymbolSpec spec;
  std::string data;
  // Narrow and wide elements (CODE39, ITF, CODABAR) rather than multiples of a module.
  bool binaryLevel = false;
};

// The request for GS k kind `kind` (0-6 or 65-79) with its data; none with the reason in `error`.
std::optional<BarCodeRequest> barCodeRequest(std::uint8_t kind, std::span<const std::uint8_t> data,
                                             std::string& error);

}  // namespace printer
