#include "printer/printer_model.h"

#include <algorithm>

namespace printer {
namespace {

// GS I 2: bit 0 two-byte characters, bit 1 an autocutter.
constexpr std::uint8_t twoByteType = 0x01;
constexpr std::uint8_t cutterType = 0x02;

constexpr PrinterModel models[] = {
    {.name = "micro",
     .description = "PQ207 virtual micro printer",
     .fontA = {8, 16},
     .fontB = {6, 16},
     .twoByte = {16, 16},
     .twoByteAtStart = true,
     .lineSpacingAtStart = 0,
     .bitRowsOf8DotImage = 1,
     .pageLength = 800,
     .modelId = 0x20,
     .typeId = twoByteType | cutterType},
    // A 203-dpi thermal receipt printer: its 8-dot images are as high as its 24-dot ones.
    {.name = "receipt",
     .description = "PQ207 virtual receipt printer",
     .fontA = {12, 24},
     .fontB = {9, 17},
     .twoByte = {24, 24},
     .twoByteAtStart = false,
     .lineSpacingAtStart = 30,
     .bitRowsOf8DotImage = 3,
     .pageLength = 1662,
     .modelId = 0x21,
     .typeId = twoByteType | cutterType},
};

}  // namespace

std::span<const PrinterModel> printerModels() { return models; }

const PrinterModel* findPrinterModel(const std::string& name) {
  const auto found = std::find_if(std::begin(models), std::end(models),
                                  [&](const PrinterModel& model) { return name == model.name; });
  return found == std::end(models) ? nullptr : found;
}

}  // namespace printer
