#include <cmath>

#include "platform/png_image.h"
#include "platform/screen.h"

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

}  // namespace platform
