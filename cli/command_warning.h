#pragma once
// What SET and SAVESCREEN will do otherwise than their writer may think, though the driver does
// exactly what it defines: a byte value that is no byte, an edge that counts for nothing, a file
// name that cannot be one, a picture stretched past recognition.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_arguments.h"

namespace cli {

struct ControlName {
  std::string_view name;
  char code;
};
// The names SET replaces in its control text, in the order it replaces them.
std::span<const ControlName> setControlNames();

// SET's further arguments that are not byte values 0-255 as written; empty when all are.
std::string setWarning(const std::vector<Argument>& arguments);

// A screen of width x height, a printer head of dotsPerLine dots.
std::string saveScreenWarning(const SaveScreenRequest& request, int width, int height,
                              int dotsPerLine);

}  // namespace cli
