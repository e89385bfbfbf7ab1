#include "screen/capture.h"

#include <cstddef>
#include <limits>
#include <new>
#include <optional>
#include <span>
#include <vector>

namespace pq207 {
namespace {

constexpr std::uint16_t fileType = 0x4D42;  // "BM"
constexpr std::uint32_t infoHeaderSize = 40;
constexpr std::uint32_t pixelsPerMetre = 3780;
constexpr std::uint64_t colourEntrySize = 4;
// A byte buffer counts its bytes in a signed 32-bit integer, and so does bfSize.
constexpr std::uint64_t maxImageSize = std::numeric_limits<std::int32_t>::max();

void putLe16(std::uint8_t* at, std::uint16_t value) {
  at[0] = static_cast<std::uint8_t>(value);
  at[1] = static_cast<std::uint8_t>(value >> 8);
}

void putLe32(std::uint8_t* at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

struct ImageLayout {
  std::uint32_t colours;     // N
  std::uint32_t pixelsAt;    // bfOffBits
  std::uint32_t pixelBytes;  // biSizeImage
  std::uint32_t total;       // bfSize
};

// Nothing when the image would not fit a byte buffer.
std::optional<ImageLayout> layoutFor(std::int32_t width, std::int32_t height, int bitsPerPixel) {
  const std::uint64_t colours = bitsPerPixel <= 8 ? std::uint64_t{1} << bitsPerPixel : 0;
  const std::uint64_t stride = platform::dibStride(width, bitsPerPixel);
  const auto rows = static_cast<std::uint64_t>(height);
  if (stride > maxImageSize / rows) return std::nullopt;
  const std::uint64_t pixelsAt = bitmapHeadersSize + colourEntrySize * colours;
  const std::uint64_t total = pixelsAt + stride * rows;
  if (total > maxImageSize) return std::nullopt;
  return ImageLayout{static_cast<std::uint32_t>(colours), static_cast<std::uint32_t>(pixelsAt),
                     static_cast<std::uint32_t>(stride * rows), static_cast<std::uint32_t>(total)};
}

void writeHeaders(std::uint8_t* image, std::int32_t width, std::int32_t height, int bitsPerPixel,
                  const ImageLayout& layout) {
  putLe16(image + 0, fileType);
  putLe32(image + 2, layout.total);
  putLe16(image + 6, 0);
  putLe16(image + 8, 0);
  putLe32(image + 10, layout.pixelsAt);
  putLe32(image + 14, infoHeaderSize);
  putLe32(image + 18, static_cast<std::uint32_t>(width));
  putLe32(image + 22, static_cast<std::uint32_t>(height));
  putLe16(image + 26, 1);
  putLe16(image + 28, static_cast<std::uint16_t>(bitsPerPixel));
  putLe32(image + 30, 0);
  putLe32(image + 34, layout.pixelBytes);
  putLe32(image + 38, pixelsPerMetre);
  putLe32(image + 42, pixelsPerMetre);
  putLe32(image + 46, layout.colours);
  putLe32(image + 50, 0);
}

// Blue, green, red, 0 per entry; entries the palette lacks stay 0.
void writeColourTable(std::uint8_t* table, std::uint32_t colours,
                      const std::vector<platform::PaletteEntry>& palette) {
  for (std::uint32_t i = 0; i < colours && i < palette.size(); ++i) {
    std::uint8_t* entry = table + colourEntrySize * i;
    entry[0] = palette[i].blue;
    entry[1] = palette[i].green;
    entry[2] = palette[i].red;
    entry[3] = 0;
  }
}

}  // namespace

ScreenSize getScreenSize() {
  const platform::ScreenFormat screen = platform::screenFormat();
  return {screen.width, screen.height};
}

void captureScreenImage(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height, ByteBuffer& image) {
  bitmapToFileImage({left, top, width, height}, image);
}

void bitmapToFileImage(const platform::ScreenRect& bitmap, ByteBuffer& image) {
  image.RemoveAll();
  if (bitmap.width <= 0 || bitmap.height <= 0) return;
  const platform::ScreenFormat screen = platform::screenFormat();
  if (screen.bitsPerPixel == 0) return;
  const std::optional<ImageLayout> found =
      layoutFor(bitmap.width, bitmap.height, screen.bitsPerPixel);
  if (!found) return;
  const ImageLayout& layout = *found;
  try {
    image.SetSize(static_cast<int>(layout.total));
  } catch (const std::bad_alloc&) {
    return;
  }
  std::uint8_t* bytes = image.GetData();
  writeHeaders(bytes, bitmap.width, bitmap.height, screen.bitsPerPixel, layout);
  writeColourTable(bytes + bitmapHeadersSize, layout.colours, screen.palette);
  const std::span<std::uint8_t> rows(bytes + layout.pixelsAt, layout.pixelBytes);
  if (platform::copyScreenRect(bitmap, screen.bitsPerPixel, rows) !=
      platform::ScreenCopyResult::Copied) {
    image.RemoveAll();
  }
}

}  // namespace pq207
