#pragma once
// The screen as the driver sees it: its size, colour depth and system palette, and a copy of a
// rectangle in device-independent layout. There is one screen per process, shared by host and
// driver. A host or test chooses what it shows: nothing, a framebuffer in memory, the root window
// of an X display (POSIX systems) or the desktop (Windows). A process starts with the system's
// own screen where a driver library has one to print (the desktop on Windows), else with none.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct PaletteEntry {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  std::uint8_t flags = 0;  // always 0 here
  bool operator==(const PaletteEntry&) const = default;
};

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  bool operator==(const Rgb&) const = default;
};

// In screen pixels from the top-left corner of the screen.
struct ScreenRect {
  std::int32_t left = 0;
  std::int32_t top = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

struct ScreenFormat {
  std::int32_t width = 0;  // 0 x 0 when there is no screen
  std::int32_t height = 0;
  int bitsPerPixel = 0;               // 1, 2, 4, 8, 16, 24 or 32; 0 when there is no screen
  std::vector<PaletteEntry> palette;  // 2^bitsPerPixel entries up to 8 bits per pixel, else empty
};

// ---- Driver side -------------------------------------------------------------------------

ScreenFormat screenFormat();

// The depths of device-independent pixels: 1, 2, 4, 8, 16, 24 or 32 bits.
bool supportedDepth(int bitsPerPixel);

// Bytes per row of a device-independent rectangle `width` (>= 0) pixels wide: the row's bits
// rounded up to whole 32-bit words.
std::size_t dibStride(std::int32_t width, int bitsPerPixel);

enum class ScreenCopyResult {
  Copied,
  NoScreen,
  EmptyRect,     // width or height is 0 or less
  DepthChanged,  // bitsPerPixel is not the screen's depth (any more)
  WrongSize,     // rows is not exactly dibStride(width, bitsPerPixel) x height bytes
  Failed,        // the backend could not read the screen
};

// Copies `rect` into `rows`, which the caller owns and sizes: bottom row first, each row
// dibStride(rect.width, bitsPerPixel) bytes, pixels at the screen's depth `bitsPerPixel`:
//   32: blue, green, red, 0    24: blue, green, red
//   16: a little-endian word, top bit 0, then 5 bits each of red, green and blue
//   8 and fewer: indices into the system palette, the leftmost pixel in the highest bits.
// Pixels outside the screen come out black (0 bytes, or the palette index nearest black);
// fill bytes are 0. Only Copied means `rows` holds the rectangle; otherwise its content is
// unspecified.
ScreenCopyResult copyScreenRect(const ScreenRect& rect, int bitsPerPixel,
                                std::span<std::uint8_t> rows);

// ---- Host side ---------------------------------------------------------------------------

// No screen: size 0 x 0, every copy gives NoScreen.
void useNoScreen();

inline constexpr std::int32_t maxFramebufferSide = 8192;
using ColourAt = std::function<Rgb(std::int32_t x, std::int32_t y)>;  // x, y from the top-left

// Pixels in memory at one depth. Up to 8 bits per pixel the system palette is fixed: 1 bit black
// and white; 4 bits the 16 standard colours (black, dark red, dark green, dark yellow, dark
// blue, dark magenta, dark cyan, light grey, grey, red, green, yellow, blue, magenta, cyan,
// white); 8 bits those 16, then a 6 x 6 x 6 colour cube (levels 0, 51, ... 255, index
// 16 + 36 r + 6 g + b), then 24 greys 8, 18, ... 238. Colours are converted to the depth when
// they are set: 16 bits keep the top 5 bits of each channel; palette depths take the nearest
// entry (the lowest index on a tie).
class Framebuffer {
 public:
  // Every pixel from `colourAt`. Null, with a one-line `error`, when a side is outside
  // 1..maxFramebufferSide, the depth is not one of 1, 2, 4, 8, 16, 24, 32, or colourAt is empty.
  static std::optional<Framebuffer> fromColours(std::int32_t width, std::int32_t height,
                                                int bitsPerPixel, const ColourAt& colourAt,
                                                std::string& error);
  // A PNG file of any colour type and bit depth, converted to `bitsPerPixel`. Transparency is
  // composited on black; 16-bit channels are taken as sRGB, like 8-bit ones. Null, with a
  // one-line `error`, for a file that cannot be read or is no complete PNG.
  static std::optional<Framebuffer> fromPng(const std::string& path, int bitsPerPixel,
                                            std::string& error);

  std::int32_t width() const { return width_; }
  std::int32_t height() const { return height_; }
  int bitsPerPixel() const { return bitsPerPixel_; }

 private:
  friend class FramebufferScreen;
  Framebuffer(std::int32_t width, std::int32_t height, int bitsPerPixel);

  std::int32_t width_;
  std::int32_t height_;
  int bitsPerPixel_;
  std::vector<PaletteEntry> palette_;
  std::vector<std::uint8_t> rows_;  // device-independent layout, bottom row first
};

// Shows `framebuffer`, replacing what the screen showed.
void useFramebuffer(Framebuffer framebuffer);

// Shows the PNG file `path` as Framebuffer::fromPng would, but decodes it only when a copy first
// needs its pixels: its size is read from the file now, refused outside 1..maxFramebufferSide a
// side. A copy fails when the file can no longer be decoded at that size. On failure the screen
// stays as it was and `error` says why.
bool usePngScreen(const std::string& path, int bitsPerPixel, std::string& error);

// Shows the root window of X display `displayName` ("" means $DISPLAY), read at every copy.
// X depths 24 and 32 give 32 bits per pixel, 15 and 16 give 16 (5-5-5), 8 gives 8 with the
// default colormap as system palette. On failure (the display cannot be opened, another depth
// or visual) the screen stays as it was and `error` says why.
bool useX11Screen(const std::string& displayName, std::string& error);

// Shows the desktop through GDI, read at every copy: the screen's own depth and, at 8 bits per
// pixel and fewer, the system palette. Only on Windows; elsewhere false, and `error` says why.
bool useGdiScreen(std::string& error);

}  // namespace platform
