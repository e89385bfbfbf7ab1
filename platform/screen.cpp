#include "platform/screen.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "platform/screen_backend.h"

namespace platform {
namespace {

// Backends are called with the lock held: host and driver may use the screen from different
// threads, and an X connection must not be used by two at once.
struct ScreenState {
  std::mutex mutex;
  std::unique_ptr<ScreenBackend> backend = systemScreenBackend();
};

ScreenState& state() {
  static ScreenState s;
  return s;
}

// The part of `rect` on a screen of `width` x `height`; empty (width or height 0) when none.
ScreenRect visiblePart(const ScreenRect& rect, std::int32_t width, std::int32_t height) {
  const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
  const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
  const std::int64_t right = std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, width);
  const std::int64_t bottom = std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
          static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
}

// Clears the fill bytes of every row and paints what lies outside `inside` (target coordinates)
// black, so the backend only has to copy the visible part.
void paintOutside(const DibView& target, const ScreenRect& inside, std::uint32_t black) {
  const std::size_t pixelBytes =
      static_cast<std::size_t>(target.width) * static_cast<std::size_t>(target.bitsPerPixel) / 8;
  for (std::int32_t y = 0; y < target.height; ++y) {
    std::uint8_t* row = target.rowFromTop(y);
    std::memset(row + pixelBytes, 0, target.stride - pixelBytes);
    if (y < inside.top || y >= inside.top + inside.height) {
      fillPixels(row, 0, target.width, target.bitsPerPixel, black);
    } else {
      fillPixels(row, 0, inside.left, target.bitsPerPixel, black);
      fillPixels(row, inside.left + inside.width, target.width, target.bitsPerPixel, black);
    }
  }
}

}  // namespace

void setScreenBackend(std::unique_ptr<ScreenBackend> backend) {
  ScreenState& s = state();
  std::lock_guard lock(s.mutex);
  s.backend = std::move(backend);
}

void useNoScreen() { setScreenBackend(nullptr); }

ScreenFormat screenFormat() {
  ScreenState& s = state();
  std::lock_guard lock(s.mutex);
  return s.backend ? s.backend->format() : ScreenFormat{};
}

bool supportedDepth(int bitsPerPixel) {
  switch (bitsPerPixel) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
      return true;
    default:
      return false;
  }
}

std::size_t dibStride(std::int32_t width, int bitsPerPixel) {
  const std::uint64_t bits = static_cast<std::uint64_t>(std::max(width, 0)) *
                             static_cast<std::uint64_t>(std::max(bitsPerPixel, 0));
  return static_cast<std::size_t>((bits + 31) / 32 * 4);
}

ScreenCopyResult copyScreenRect(const ScreenRect& rect, int bitsPerPixel,
                                std::span<std::uint8_t> rows) {
  ScreenState& s = state();
  std::lock_guard lock(s.mutex);
  if (!s.backend) return ScreenCopyResult::NoScreen;
  if (rect.width <= 0 || rect.height <= 0) return ScreenCopyResult::EmptyRect;
  const ScreenFormat format = s.backend->format();
  if (format.bitsPerPixel != bitsPerPixel) return ScreenCopyResult::DepthChanged;
  const std::size_t stride = dibStride(rect.width, bitsPerPixel);
  const auto height = static_cast<std::size_t>(rect.height);
  if (rows.size() % stride != 0 || rows.size() / stride != height) {
    return ScreenCopyResult::WrongSize;
  }

  const DibView target{rows.data(), rect.width, rect.height, bitsPerPixel, stride};
  const ScreenRect visible = visiblePart(rect, format.width, format.height);
  const std::uint32_t black = pixelValue(Rgb{}, bitsPerPixel, format.palette);
  if (visible.width == 0) {
    paintOutside(target, ScreenRect{}, black);
    return ScreenCopyResult::Copied;
  }
  // Within the target; the visible part lies inside the rectangle, so this cannot overflow.
  const ScreenRect inside{visible.left - rect.left, visible.top - rect.top, visible.width,
                          visible.height};
  paintOutside(target, inside, black);
  return s.backend->copyVisible(visible, target, inside.left, inside.top)
             ? ScreenCopyResult::Copied
             : ScreenCopyResult::Failed;
}

}  // namespace platform
