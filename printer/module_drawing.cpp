#include "printer/module_drawing.h"

#include <algorithm>

namespace printer {

std::vector<int> evenEdges(int count, int step) {
  std::vector<int> edges(static_cast<std::size_t>(count) + 1);
  for (int i = 0; i <= count; ++i) edges[static_cast<std::size_t>(i)] = i * step;
  return edges;
}

DotMatrix drawModules(const DotMatrix& modules, const std::vector<int>& columns,
                      const std::vector<int>& rows) {
  DotMatrix dots(columns.back(), rows.back());
  for (int y = 0; y < modules.height(); ++y) {
    const auto row = static_cast<std::size_t>(y);
    for (int x = 0; x < modules.width(); ++x) {
      if (!modules.dot(x, y)) continue;
      const auto column = static_cast<std::size_t>(x);
      dots.fill(columns[column], rows[row], columns[column + 1] - columns[column],
                rows[row + 1] - rows[row]);
    }
  }
  return dots;
}

DotMatrix magnify(const DotMatrix& image, int scaleX, int scaleY) {
  return drawModules(image, evenEdges(image.width(), scaleX), evenEdges(image.height(), scaleY));
}

DotMatrix placeInPrintArea(const DotMatrix& image, const LineLayout& layout, int paperDots,
                           bool& cut) {
  const int spare = std::max(0, layout.width - image.width());
  const int shift = layout.alignment == Alignment::Centre  ? spare / 2
                    : layout.alignment == Alignment::Right ? spare
                                                           : 0;
  const int left = layout.left + shift;
  const int right = std::min(paperDots, layout.left + layout.width);
  cut = left + image.width() > right;
  DotMatrix rows(paperDots, image.height());
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width() && left + x < right; ++x) {
      if (image.dot(x, y)) rows.set(left + x, y);
    }
  }
  return rows;
}

}  // namespace printer
