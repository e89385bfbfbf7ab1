#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/png_image.h"
#include "platform/screen.h"

namespace platform {
namespace {

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileOwner = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

std::optional<Framebuffer> Framebuffer::fromPng(const std::string& path, int bitsPerPixel,
                                                std::string& error) {
  const FileOwner file(std::fopen(path.c_str(), "rb"));
  if (!file) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  PngImage png;
  png_image* image = png.get();
  if (!png_image_begin_read_from_stdio(image, file.get())) {
    error = path + " is not a readable PNG: " + image->message;
    return std::nullopt;
  }
  constexpr auto maxSide = static_cast<png_uint_32>(maxFramebufferSide);
  if (image->width > maxSide || image->height > maxSide) {
    error = path + " is " + std::to_string(image->width) + " x " + std::to_string(image->height) +
            " pixels; at most " + std::to_string(maxFramebufferSide) + " a side is supported";
    return std::nullopt;
  }
  image->flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  image->format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(*image));
  const png_color black{0, 0, 0};
  if (!png_image_finish_read(image, &black, pixels.data(), 0, nullptr)) {
    error = path + " is not a complete PNG: " + image->message;
    return std::nullopt;
  }
  const auto width = static_cast<std::int32_t>(image->width);
  const auto height = static_cast<std::int32_t>(image->height);
  const ColourAt colourAt = [&](std::int32_t x, std::int32_t y) {
    const std::uint8_t* p =
        pixels.data() +
        (static_cast<std::size_t>(y) * image->width + static_cast<std::size_t>(x)) * 3;
    return Rgb{p[0], p[1], p[2]};
  };
  return fromColours(width, height, bitsPerPixel, colourAt, error);
}

}  // namespace platform
