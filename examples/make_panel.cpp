// Draws the demo's operator panel: a title bar, a pressure trend and a table of pump values,
// written as an RGB PNG (the panel screen the demo project shows to SAVESCREEN).

#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "platform/png_row_writer.h"
#include "printer/font.h"
#include "printer/virtual_printer.h"

namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

constexpr Rgb black{0, 0, 0}, white{255, 255, 255}, titleBlue{20, 40, 110}, grid{200, 205, 215},
    panelGrey{228, 230, 234}, green{30, 140, 60}, red{200, 30, 30};

class Canvas {
 public:
  Canvas(int width, int height)
      : w_(width), h_(height), pixels_(std::size_t(width) * height, panelGrey) {}

  void fill(int x0, int y0, int x1, int y1, Rgb c) {
    for (int y = std::max(0, y0); y < std::min(h_, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(w_, x1); ++x) at(x, y) = c;
  }
  void frame(int x0, int y0, int x1, int y1, Rgb c) {
    fill(x0, y0, x1, y0 + 1, c);
    fill(x0, y1 - 1, x1, y1, c);
    fill(x0, y0, x0 + 1, y1, c);
    fill(x1 - 1, y0, x1, y1, c);
  }
  // A thick line by small squares along it.
  void line(double x0, double y0, double x1, double y1, int thickness, Rgb c) {
    const int steps = static_cast<int>(std::hypot(x1 - x0, y1 - y0)) + 1;
    for (int i = 0; i <= steps; ++i) {
      const double t = static_cast<double>(i) / steps;
      const int x = static_cast<int>(x0 + (x1 - x0) * t), y = static_cast<int>(y0 + (y1 - y0) * t);
      fill(x - thickness / 2, y - thickness / 2, x + (thickness + 1) / 2, y + (thickness + 1) / 2,
           c);
    }
  }
  // Text in the printer's font, each dot `scale` pixels.
  void text(int x, int y, std::u16string_view s, Rgb c, int scale, const printer::Font& font) {
    for (char16_t ch : s) {
      const printer::Glyph* g = font.find(ch);
      if (!g) continue;
      for (int gy = 0; gy < printer::glyphHeight; ++gy)
        for (int gx = 0; gx < g->width; ++gx)
          if (g->dot(gx, gy))
            fill(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c);
      x += g->width * scale;
    }
  }

  bool writePng(const std::string& path, std::string& error) const {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(pixels_.size() * 3);
    for (const Rgb& p : pixels_) bytes.insert(bytes.end(), {p.r, p.g, p.b});
    return platform::writePng(path, {w_, h_, 3, bytes}, error);
  }

 private:
  Rgb& at(int x, int y) { return pixels_[std::size_t(y) * w_ + x]; }
  int w_, h_;
  std::vector<Rgb> pixels_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-panel OUT.png\n";
    return 2;
  }
  const auto font = printer::sharedFont(printer::defaultFontPath);
  if (!font->loaded()) {
    std::cerr << "make-panel: " << font->error() << "\n";
    return 1;
  }
  Canvas panel(640, 400);
  panel.fill(0, 0, 640, 44, titleBlue);
  panel.text(16, 6, u"1号泵站 运行监视  Pump station 1", white, 2, *font);

  // The trend: a white plot with a grid and the pressure of the last hours.
  panel.fill(20, 60, 400, 300, white);
  for (int x = 20; x <= 400; x += 38) panel.fill(x, 60, x + 1, 300, grid);
  for (int y = 60; y <= 300; y += 40) panel.fill(20, y, 400, y + 1, grid);
  panel.frame(20, 60, 400, 300, black);
  double lastX = 22, lastY = 180;
  for (int x = 22; x < 398; x += 2) {
    const double y = 180 - 70 * std::sin((x - 22) / 55.0) * std::exp(-(x - 22) / 500.0) -
                     25 * std::sin((x - 22) / 13.0);
    panel.line(lastX, lastY, x, y, 3, black);
    lastX = x;
    lastY = y;
  }
  panel.text(24, 304, u"压力趋势 Pressure trend (bar)", black, 1, *font);

  // The table of pumps.
  const std::array<std::array<std::u16string_view, 3>, 5> rows = {{
      {u"泵 Pump", u"状态", u"bar"},
      {u"P-101", u"运行", u"3.2"},
      {u"P-102", u"运行", u"3.1"},
      {u"P-103", u"停止", u"0.0"},
      {u"P-104", u"故障", u"-"},
  }};
  panel.fill(420, 60, 620, 300, white);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int y = 60 + static_cast<int>(r) * 40;
    if (r == 0) panel.fill(420, y, 620, y + 40, grid);
    panel.fill(420, y + 39, 620, y + 40, black);
    panel.text(428, y + 12, rows[r][0], black, 1, *font);
    panel.text(510, y + 12, rows[r][1], r == 4 ? red : (r == 3 ? black : (r == 0 ? black : green)),
               1, *font);
    panel.text(570, y + 12, rows[r][2], black, 1, *font);
  }
  panel.frame(420, 60, 620, 300, black);
  panel.fill(0, 360, 640, 400, titleBlue);
  panel.text(16, 372, u"2026-12-21 07:30  操作员 张工", white, 1, *font);

  std::string error;
  if (!panel.writePng(argv[1], error)) {
    std::cerr << "make-panel: " << error << "\n";
    return 1;
  }
  return 0;
}
