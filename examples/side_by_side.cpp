// Puts the demo's panel and its paper side by side, each at half its size, with the rectangle
// that SAVESCREEN printed framed on the panel: the picture of what a screen print puts on paper.
//   side-by-side PANEL.png PAPER.png OUT.png LEFT TOP RIGHT BOTTOM

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/png_image.h"
#include "platform/png_row_writer.h"

namespace {

constexpr int gap = 16;
constexpr std::uint8_t background = 0xFF;

struct Canvas {
  int width;
  int height;
  std::vector<std::uint8_t> rgb;
  std::uint8_t* at(int x, int y) { return &rgb[(std::size_t(y) * width + x) * 3]; }
};

// `image` at half size (each pixel the mean of four), its top left corner at (x0, 0).
void drawHalf(const platform::PngImage& image, Canvas& canvas, int x0) {
  for (int y = 0; y < image.height() / 2; ++y) {
    for (int x = 0; x < image.width() / 2; ++x) {
      for (int c = 0; c < 3; ++c) {
        int sum = 0;
        for (int d = 0; d < 4; ++d) sum += image.pixel(2 * x + d % 2, 2 * y + d / 2)[c];
        canvas.at(x0 + x, y)[c] = static_cast<std::uint8_t>(sum / 4);
      }
    }
  }
}

void frame(Canvas& canvas, int left, int top, int right, int bottom) {
  right = std::min(right, canvas.width);
  bottom = std::min(bottom, canvas.height);
  if (left < 0 || top < 0 || right <= left || bottom <= top) return;
  const auto red = [&](int x, int y) {
    std::uint8_t* p = canvas.at(x, y);
    p[0] = 0xE0;
    p[1] = p[2] = 0x20;
  };
  for (int x = left; x < right; ++x) {
    red(x, top);
    red(x, bottom - 1);
  }
  for (int y = top; y < bottom; ++y) {
    red(left, y);
    red(right - 1, y);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: side-by-side PANEL.png PAPER.png OUT.png LEFT TOP RIGHT BOTTOM\n");
    return 2;
  }
  std::string error;
  const auto panel = platform::PngImage::read(argv[1], 3, 1 << 14, error);
  const auto paper = panel ? platform::PngImage::read(argv[2], 3, 1 << 16, error) : std::nullopt;
  if (!panel || !paper) {
    std::fprintf(stderr, "side-by-side: %s\n", error.c_str());
    return 1;
  }
  Canvas canvas{panel->width() / 2 + gap + paper->width() / 2,
                std::max(panel->height(), paper->height()) / 2,
                {}};
  canvas.rgb.assign(std::size_t(canvas.width) * canvas.height * 3, background);
  drawHalf(*panel, canvas, 0);
  drawHalf(*paper, canvas, panel->width() / 2 + gap);
  frame(canvas, std::atoi(argv[4]) / 2, std::atoi(argv[5]) / 2, std::atoi(argv[6]) / 2,
        std::atoi(argv[7]) / 2);
  if (!platform::writePng(argv[3], {canvas.width, canvas.height, 3, canvas.rgb}, error)) {
    std::fprintf(stderr, "side-by-side: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
