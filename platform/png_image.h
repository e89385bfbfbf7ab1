#pragma once
// PNG files read through the stb codec: a decoded image that owns stb's pixel buffer. They are
// written by png_row_writer.h.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// 8-bit channels, `channels` to a pixel, rows top first without gaps.
class PngImage {
 public:
  // `path` converted to `channels`: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA. The size is read
  // first, and an image with a side beyond `maxSide` is refused before its pixels are decoded.
  // Null, with a one-line `error`, for a file that cannot be opened or is no complete PNG.
  static std::optional<PngImage> read(const std::string& path, int channels, std::int32_t maxSide,
                                      std::string& error);

  // The width and height of `path` from its header, refused as read() refuses them, without
  // decoding its pixels.
  static std::optional<std::pair<std::int32_t, std::int32_t>> size(const std::string& path,
                                                                   std::int32_t maxSide,
                                                                   std::string& error);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  // The channels of one pixel.
  const std::uint8_t* pixel(std::int32_t x, std::int32_t y) const {
    return pixels_.get() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                            static_cast<std::size_t>(x)) *
                               static_cast<std::size_t>(channels_);
  }

 private:
  struct StbFree {
    void operator()(std::uint8_t* pixels) const;
  };
  using Pixels = std::unique_ptr<std::uint8_t, StbFree>;

  PngImage(Pixels pixels, std::int32_t width, std::int32_t height, int channels)
      : pixels_(std::move(pixels)), width_(width), height_(height), channels_(channels) {}

  Pixels pixels_;
  std::int32_t width_;
  std::int32_t height_;
  int channels_;
};

}  // namespace platform
