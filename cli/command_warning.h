#pragma once
// What SET and SAVESCREEN will do otherwise than their writer may think, though the driver does
// exactly what it defines: a byte value that is no byte, an edge that counts for nothing, a file
// name that cannot be one, a picture stretched past recognition.

#include <string>
#include <vector>

#include "cli/command_arguments.h"

namespace cli {

// SET's further arguments that are not byte values 0-255 as written; empty when all are.
std::string setWarning(const std::vector<Argument>& arguments);

// A screen of width x height, a printer head of dotsPerLine dots.
std::string saveScreenWarning(const SaveScreenRequest& request, int width, int height,
                              int dotsPerLine);

}  // namespace cli
