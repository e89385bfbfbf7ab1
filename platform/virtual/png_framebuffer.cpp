#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "platform/png_image.h"
#include "platform/screen_backend.h"

namespace platform {
namespace {

double toLinear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double toEncoded(double linear) {
  return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

// An sRGB channel `alpha` opaque over black. Light adds up linearly, so half a white pixel over
// black is a light grey, not the middle grey of half the code value.
std::uint8_t overBlack(std::uint8_t channel, std::uint8_t alpha) {
  if (alpha == 255) return channel;
  const double linear = toLinear(channel / 255.0) * (alpha / 255.0);
  return static_cast<std::uint8_t>(std::lround(toEncoded(linear) * 255));
}

}  // namespace

std::optional<Framebuffer> Framebuffer::fromPng(const std::string& path, int bitsPerPixel,
                                                std::string& error) {
  const std::optional<PngImage> png = PngImage::read(path, 4, maxFramebufferSide, error);
  if (!png) return std::nullopt;
  const ColourAt colourAt = [&](std::int32_t x, std::int32_t y) {
    const std::uint8_t* p = png->pixel(x, y);
    return Rgb{overBlack(p[0], p[3]), overBlack(p[1], p[3]), overBlack(p[2], p[3])};
  };
  return fromColours(png->width(), png->height(), bitsPerPixel, colourAt, error);
}

namespace {

// A PNG file as the screen: its size from the header at once, its pixels decoded by the first
// copy, so a run that captures nothing never holds them.
class PngScreen final : public ScreenBackend {
 public:
  PngScreen(std::string path, std::int32_t width, std::int32_t height, int bitsPerPixel)
      : path_(std::move(path)), width_(width), height_(height), bitsPerPixel_(bitsPerPixel) {}

  ScreenFormat format() override {
    return {width_, height_, bitsPerPixel_, fixedPalette(bitsPerPixel_)};
  }

  bool copyVisible(const ScreenRect& visible, const DibView& target, std::int32_t targetX,
                   std::int32_t targetY) override {
    if (!decoded_) {
      std::string error;
      auto framebuffer = Framebuffer::fromPng(path_, bitsPerPixel_, error);
      // A file changed to another size since would not match what the copy was sized for.
      if (!framebuffer || framebuffer->width() != width_ || framebuffer->height() != height_)
        return false;
      decoded_ = framebufferBackend(std::move(*framebuffer));
    }
    return decoded_->copyVisible(visible, target, targetX, targetY);
  }

 private:
  std::string path_;
  std::int32_t width_;
  std::int32_t height_;
  int bitsPerPixel_;
  std::unique_ptr<ScreenBackend> decoded_;
};

}  // namespace

bool usePngScreen(const std::string& path, int bitsPerPixel, std::string& error) {
  if (!supportedDepth(bitsPerPixel)) {
    error = "unsupported framebuffer depth " + std::to_string(bitsPerPixel) +
            " (1, 2, 4, 8, 16, 24 or 32 bits per pixel)";
    return false;
  }
  const auto size = PngImage::size(path, maxFramebufferSide, error);
  if (!size) return false;
  setScreenBackend(std::make_unique<PngScreen>(path, size->first, size->second, bitsPerPixel));
  return true;
}

}  // namespace platform
