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

namespace {

// The file opened and its header read and checked: null, with `error`, when it cannot be.
StdioFile openChecked(const std::string& path, std::int32_t maxSide, int& width, int& height,
                      std::string& error) {
  StdioFile file = openStdioFile(path, "rb");
  if (!file) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  int fileChannels = 0;
  if (!stbi_info_from_file(file.get(), &width, &height, &fileChannels)) {
    error = path + " is not a readable PNG: " + failureReason();
    return nullptr;
  }
  if (width > maxSide || height > maxSide) {
    error = path + " is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; at most " + std::to_string(maxSide) + " a side is supported";
    return nullptr;
  }
  return file;
}

}  // namespace

std::optional<std::pair<std::int32_t, std::int32_t>> PngImage::size(const std::string& path,
                                                                    std::int32_t maxSide,
                                                                    std::string& error) {
  int width = 0;
  int height = 0;
  if (!openChecked(path, maxSide, width, height, error)) return std::nullopt;
  return std::pair{width, height};
}

std::optional<PngImage> PngImage::read(const std::string& path, int channels, std::int32_t maxSide,
                                       std::string& error) {
  int width = 0;
  int height = 0;
  const StdioFile file = openChecked(path, maxSide, width, height, error);
  if (!file) return std::nullopt;
  int fileChannels = 0;
  Pixels pixels(stbi_load_from_file(file.get(), &width, &height, &fileChannels, channels));
  if (!pixels) {
    error = path + " is not a complete PNG: " + failureReason();
    return std::nullopt;
  }
  return PngImage(std::move(pixels), width, height, channels);
}

}  // namespace platform
