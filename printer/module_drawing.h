#pragma once
// Symbols drawn module by module in paper dots, and images placed in the print area.

#include <vector>

#include "printer/dot_matrix.h"
#include "printer/text_line.h"

namespace printer {

// The dot edges of `count` modules of `step` dots each: 0, step, 2 step, ...
std::vector<int> evenEdges(int count, int step);

// `modules` drawn with module column x covering the dots [columns[x], columns[x + 1]) and module
// row y the rows [rows[y], rows[y + 1]).
DotMatrix drawModules(const DotMatrix& modules, const std::vector<int>& columns,
                      const std::vector<int>& rows);

// `image` magnified `scaleX` by `scaleY` times.
DotMatrix magnify(const DotMatrix& image, int scaleX, int scaleY);

// `image` in rows as wide as the paper, at the print area's left edge moved by the
// justification; `cut` tells whether some of it fell beyond the area's right edge.
DotMatrix placeInPrintArea(const DotMatrix& image, const LineLayout& layout, int paperDots,
                           bool& cut);

}  // namespace printer
