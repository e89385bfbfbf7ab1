#pragma once
// The printers the virtual printer can be: each model's facts in one row of a table, which the
// engine reads instead of asking which model it is.

#include <cstdint>
#include <span>
#include <string>

#include "printer/character_cell.h"

namespace printer {

struct PrinterModel {
  const char* name;         // as --model names it
  const char* description;  // GS I 67: the model's name
  CellSize fontA;
  CellSize fontB;
  CellSize twoByte;
  bool twoByteAtStart;     // two-byte (code page 936) mode at power-on and after ESC @
  int lineSpacingAtStart;  // dot rows a line advances at least; 0: its own height
  int bitRowsOf8DotImage;  // paper rows per bit of an 8-dot ESC * column
  int pageLength;          // dot rows of page mode's print area until ESC W sets it
  std::uint8_t modelId;    // GS I 1
  std::uint8_t typeId;     // GS I 2
};

// Every model, the default (the driver's own micro printer) first.
std::span<const PrinterModel> printerModels();
// The model of `name`, or null.
const PrinterModel* findPrinterModel(const std::string& name);

}  // namespace printer
