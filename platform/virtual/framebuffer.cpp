#include <cstring>

#include "platform/screen_backend.h"

namespace platform {
namespace {

constexpr PaletteEntry standardColours[16] = {
    {0x00, 0x00, 0x00, 0}, {0x80, 0x00, 0x00, 0}, {0x00, 0x80, 0x00, 0}, {0x80, 0x80, 0x00, 0},
    {0x00, 0x00, 0x80, 0}, {0x80, 0x00, 0x80, 0}, {0x00, 0x80, 0x80, 0}, {0xC0, 0xC0, 0xC0, 0},
    {0x80, 0x80, 0x80, 0}, {0xFF, 0x00, 0x00, 0}, {0x00, 0xFF, 0x00, 0}, {0xFF, 0xFF, 0x00, 0},
    {0x00, 0x00, 0xFF, 0}, {0xFF, 0x00, 0xFF, 0}, {0x00, 0xFF, 0xFF, 0}, {0xFF, 0xFF, 0xFF, 0},
};

}  // namespace

std::vector<PaletteEntry> fixedPalette(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
      return {{0x00, 0x00, 0x00, 0}, {0xFF, 0xFF, 0xFF, 0}};
    case 2:  // four greys, as the panels of two bits a pixel show
      return {{0x00, 0x00, 0x00, 0},
              {0x80, 0x80, 0x80, 0},
              {0xC0, 0xC0, 0xC0, 0},
              {0xFF, 0xFF, 0xFF, 0}};
    case 4:
      return {std::begin(standardColours), std::end(standardColours)};
    case 8: {
      std::vector<PaletteEntry> palette(std::begin(standardColours), std::end(standardColours));
      for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
          for (int b = 0; b < 6; ++b) {
            palette.push_back({static_cast<std::uint8_t>(51 * r), static_cast<std::uint8_t>(51 * g),
                               static_cast<std::uint8_t>(51 * b), 0});
          }
        }
      }
      for (int k = 0; k < 24; ++k) {
        const auto grey = static_cast<std::uint8_t>(8 + 10 * k);
        palette.push_back({grey, grey, grey, 0});
      }
      return palette;
    }
    default:
      return {};
  }
}

Framebuffer::Framebuffer(std::int32_t width, std::int32_t height, int bitsPerPixel)
    : width_(width),
      height_(height),
      bitsPerPixel_(bitsPerPixel),
      palette_(fixedPalette(bitsPerPixel)),
      rows_(dibStride(width, bitsPerPixel) * static_cast<std::size_t>(height)) {}

std::optional<Framebuffer> Framebuffer::fromColours(std::int32_t width, std::int32_t height,
                                                    int bitsPerPixel, const ColourAt& colourAt,
                                                    std::string& error) {
  if (width < 1 || width > maxFramebufferSide || height < 1 || height > maxFramebufferSide) {
    error = "framebuffer size " + std::to_string(width) + " x " + std::to_string(height) +
            " is outside 1.." + std::to_string(maxFramebufferSide);
    return std::nullopt;
  }
  if (!supportedDepth(bitsPerPixel)) {
    error = "unsupported framebuffer depth " + std::to_string(bitsPerPixel) +
            " (1, 2, 4, 8, 16, 24 or 32 bits per pixel)";
    return std::nullopt;
  }
  if (!colourAt) {
    error = "no colours given for the framebuffer";
    return std::nullopt;
  }
  Framebuffer framebuffer(width, height, bitsPerPixel);
  const DibView view{framebuffer.rows_.data(), width, height, bitsPerPixel,
                     dibStride(width, bitsPerPixel)};
  for (std::int32_t y = 0; y < height; ++y) {
    std::uint8_t* row = view.rowFromTop(y);
    for (std::int32_t x = 0; x < width; ++x) {
      writePixel(row, x, bitsPerPixel,
                 pixelValue(colourAt(x, y), bitsPerPixel, framebuffer.palette_));
    }
  }
  return framebuffer;
}

class FramebufferScreen final : public ScreenBackend {
 public:
  explicit FramebufferScreen(Framebuffer framebuffer) : fb_(std::move(framebuffer)) {}

  ScreenFormat format() override {
    return {fb_.width_, fb_.height_, fb_.bitsPerPixel_, fb_.palette_};
  }

  bool copyVisible(const ScreenRect& visible, const DibView& target, std::int32_t targetX,
                   std::int32_t targetY) override {
    const int bpp = fb_.bitsPerPixel_;
    const DibView source{fb_.rows_.data(), fb_.width_, fb_.height_, bpp,
                         dibStride(fb_.width_, bpp)};
    for (std::int32_t i = 0; i < visible.height; ++i) {
      const std::uint8_t* from = source.rowFromTop(visible.top + i);
      std::uint8_t* to = target.rowFromTop(targetY + i);
      if (bpp >= 8) {
        const std::size_t bytes = static_cast<std::size_t>(bpp) / 8;
        std::memcpy(to + static_cast<std::size_t>(targetX) * bytes,
                    from + static_cast<std::size_t>(visible.left) * bytes,
                    static_cast<std::size_t>(visible.width) * bytes);
      } else {
        for (std::int32_t k = 0; k < visible.width; ++k) {
          writePixel(to, targetX + k, bpp, readPixel(from, visible.left + k, bpp));
        }
      }
    }
    return true;
  }

 private:
  Framebuffer fb_;
};

std::unique_ptr<ScreenBackend> framebufferBackend(Framebuffer framebuffer) {
  return std::make_unique<FramebufferScreen>(std::move(framebuffer));
}

void useFramebuffer(Framebuffer framebuffer) {
  setScreenBackend(framebufferBackend(std::move(framebuffer)));
}

}  // namespace platform
