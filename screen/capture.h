#pragma once
// A screen rectangle as a bitmap file image: one whole BMP file in a byte buffer, at the screen's
// own depth, that the caller can rewrite in place and save as it is.

#include <cstdint>

#include "device/text_type.h"
#include "platform/screen.h"

namespace pq207 {

// File header and info header together; at 16 bits per pixel and more the pixel rows start here.
inline constexpr std::int32_t bitmapHeadersSize = 54;

struct ScreenSize {
  std::int32_t width = 0;
  std::int32_t height = 0;
};

// 0 x 0 when there is no screen.
ScreenSize getScreenSize();

// Fills `image` with the rectangle: headers, a colour table of 2^b entries up to 8 bits per
// pixel, then the rows bottom row first; parts off the screen are black. `image` is left empty
// when no image can be made: width or height 0 or less, no screen, an image too large for the
// buffer, or a failed copy.
void captureScreenImage(std::int32_t left, std::int32_t top, std::int32_t width,
                        std::int32_t height, ByteBuffer& image);

// The second half of captureScreenImage. There is no device bitmap here: the platform copies a
// screen rectangle straight into the image at the screen's depth, so the rectangle stands for
// the bitmap, and the screen's format for the reference the palette is read through.
void bitmapToFileImage(const platform::ScreenRect& bitmap, ByteBuffer& image);

}  // namespace pq207
