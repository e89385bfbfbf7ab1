#include "platform/png_image.h"

#include "platform/files.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

std::string failureReason() {
  const char* reason = stbi_failure_reason();
  return reason ? reason : "unknown fault";
}

// Where stb hands the image once it is wholly encoded. The file is created only then, so an
// image that cannot be encoded leaves no file; the first failure is kept for the message.
struct FileSink {
  const std::string& path;
  StdioFile file;
  int error = 0;
};

void writeToSink(void* context, void* data, int size) {
  auto* sink = static_cast<FileSink*>(context);
  if (sink->error != 0) return;
  if (!sink->file) sink->file = openStdioFile(sink->path, "wb");
  const auto bytes = static_cast<std::size_t>(size);
  if (!sink->file || std::fwrite(data, 1, bytes, sink->file.get()) != bytes) {
    sink->error = errno != 0 ? errno : EIO;
  }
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

bool fitsOnePng(std::uint64_t width, std::uint64_t height, int channels) {
  if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX) return false;
  const std::uint64_t filteredRow = width * static_cast<std::uint64_t>(channels) + 1;
  return filteredRow <= INT_MAX / height;
}

bool writePng(const std::string& path, const PngPixels& pixels, std::string& error) {
  const std::string size = std::to_string(pixels.width) + " x " + std::to_string(pixels.height);
  if (!fitsOnePng(static_cast<std::uint64_t>(pixels.width),
                  static_cast<std::uint64_t>(pixels.height), pixels.channels)) {
    error = "cannot write " + path + ": " + size + " pixels are too many for one PNG image";
    return false;
  }
  const int rowBytes = pixels.width * pixels.channels;
  if (pixels.bytes.size() != static_cast<std::size_t>(rowBytes) * pixels.height) {
    error = "cannot write " + path + ": the pixels do not fill " + size;
    return false;
  }
  FileSink sink{path, nullptr};
  if (!stbi_write_png_to_func(writeToSink, &sink, pixels.width, pixels.height, pixels.channels,
                              pixels.bytes.data(), rowBytes)) {
    error = "not enough memory to encode " + path + ": " + size + " pixels";
    return false;
  }
  if (sink.error != 0) {
    error =
        (sink.file ? "cannot write " : "cannot create ") + path + ": " + std::strerror(sink.error);
    return false;
  }
  // Buffered bytes reach the disk only here, so a full disk shows up at the close.
  if (std::fclose(sink.file.release()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace platform
