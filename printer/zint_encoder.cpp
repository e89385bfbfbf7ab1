#include "printer/zint_encoder.h"

#include <zint.h>

#include <memory>

namespace printer {
namespace {

struct SymbolDeleter {
  void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

// The library's scale 1 draws a module two pixels wide.
constexpr float pixelsPerScale = 2.0F;

}  // namespace

std::optional<EncodedSymbol> encodeSymbol(const SymbolSpec& spec,
                                          std::span<const std::uint8_t> data, std::string& error) {
  const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
  if (!symbol) {
    error = "out of memory";
    return std::nullopt;
  }
  symbol->symbology = spec.symbology;
  symbol->option_1 = spec.option1;
  symbol->option_2 = spec.option2;
  symbol->option_3 = spec.option3;
  symbol->input_mode = spec.inputMode;
  symbol->output_options = spec.outputOptions | BARCODE_NO_QUIET_ZONES | OUT_BUFFER_INTERMEDIATE;
  symbol->show_hrt = 0;
  symbol->scale = spec.pixelsPerModule / pixelsPerScale;
  // One row of bars: the printer gives them its own height.
  symbol->height = 1.0F;
  symbol->guard_descent = 0.0F;
  if (data.empty() || data.size() > ZINT_MAX_DATA_LEN) {
    error = data.empty() ? "no data" : "too much data";
    return std::nullopt;
  }
  const int result =
      ZBarcode_Encode_and_Buffer(symbol.get(), data.data(), static_cast<int>(data.size()), 0);
  if (result >= ZINT_ERROR) {
    error = symbol->errtxt;
    return std::nullopt;
  }
  EncodedSymbol encoded{DotMatrix(symbol->bitmap_width, symbol->bitmap_height),
                        reinterpret_cast<const char*>(symbol->text)};
  for (int y = 0; y < symbol->bitmap_height; ++y) {
    const unsigned char* row = symbol->bitmap + static_cast<std::size_t>(y) *
                                                    static_cast<std::size_t>(symbol->bitmap_width);
    for (int x = 0; x < symbol->bitmap_width; ++x) {
      if (row[x] != '0') encoded.modules.set(x, y);
    }
  }
  return encoded;
}

}  // namespace printer
