#include "platform/png_image.h"

#include "platform/files.h"

#include <stb_image.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string failureReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown fault";
}

}  // namespace

void PngImage::StbFree::operator()(std::uint8_t* pixels) const { stbi_image_free(pixels); }

std::optional<PngImage> PngImage::read(const std::string& path, int channels, std::int32_t maxSide,
                                       std::string& error) {
  const StdioFile file = openStdioFile(path, "rb");
  if (!file) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return std::nullopt;
  }
  int width = 0;
  int height = 0;
  int fileChannels = 0;
  if (!stbi_info_from_file(file.get(), &width, &height, &fileChannels)) {
    error = path + " is not a readable PNG: " + failureReason();
    return std::nullopt;
  }
  if (width > maxSide || height > maxSide) {
    error = path + " is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; at most " + std::to_string(maxSide) + " a side is supported";
    return std::nullopt;
  }
  Pixels pixels(stbi_load_from_file(file.get(), &width, &height, &fileChannels, channels));
  if (!pixels) {
    error = path + " is not a complete PNG: " + failureReason();
    return std::nullopt;
  }
  return PngImage(std::move(pixels), width, height, channels);
}

}  // namespace platform
