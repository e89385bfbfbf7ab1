#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <bit>
#include <memory>

#include "platform/screen_backend.h"

namespace platform {
namespace {

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayOwner = std::unique_ptr<Display, DisplayCloser>;

struct ImageDestroyer {
  void operator()(XImage* image) const { XDestroyImage(image); }
};
using ImageOwner = std::unique_ptr<XImage, ImageDestroyer>;

// Xlib's default error handler ends the process; while a request of ours runs, a failure is
// only noted. Xlib reports errors on the calling thread, and the screen lock keeps us alone.
class ErrorTrap {
 public:
  ErrorTrap() : previous_(XSetErrorHandler(&ErrorTrap::note)) { failed_ = false; }
  ~ErrorTrap() { XSetErrorHandler(previous_); }
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;
  bool failed() const { return failed_; }

 private:
  static int note(Display*, XErrorEvent*) {
    failed_ = true;
    return 0;
  }
  static inline bool failed_ = false;
  int (*previous_)(Display*, XErrorEvent*);
};

// One channel of a true-colour pixel, scaled to 8 bits by repeating its bits, so that a 5- or
// 6-bit channel keeps its value in its top bits.
std::uint8_t channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  const unsigned long value = (pixel & mask) >> shift;
  if (bits >= 8) return static_cast<std::uint8_t>(value >> (bits - 8));
  unsigned long repeated = 0;
  int filled = 0;
  while (filled < 8) {
    repeated = (repeated << bits) | value;
    filled += bits;
  }
  return static_cast<std::uint8_t>(repeated >> (filled - 8));
}

class X11Screen final : public ScreenBackend {
 public:
  X11Screen(DisplayOwner display, int bitsPerPixel)
      : display_(std::move(display)),
        root_(DefaultRootWindow(display_.get())),
        visual_(DefaultVisual(display_.get(), DefaultScreen(display_.get()))),
        bitsPerPixel_(bitsPerPixel) {}

  ScreenFormat format() override {
    ScreenFormat format;
    Window root = 0;
    int x = 0;
    int y = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!XGetGeometry(display_.get(), root_, &root, &x, &y, &width, &height, &border, &depth)) {
      return format;
    }
    format.width = static_cast<std::int32_t>(width);
    format.height = static_cast<std::int32_t>(height);
    format.bitsPerPixel = bitsPerPixel_;
    if (bitsPerPixel_ == 8) format.palette = colormap();
    return format;
  }

  bool copyVisible(const ScreenRect& visible, const DibView& target, std::int32_t targetX,
                   std::int32_t targetY) override {
    ImageOwner image;
    {
      const ErrorTrap trap;
      image.reset(XGetImage(display_.get(), root_, visible.left, visible.top,
                            static_cast<unsigned>(visible.width),
                            static_cast<unsigned>(visible.height), AllPlanes, ZPixmap));
      if (trap.failed()) return false;
    }
    if (!image) return false;
    for (std::int32_t y = 0; y < visible.height; ++y) {
      std::uint8_t* row = target.rowFromTop(targetY + y);
      for (std::int32_t x = 0; x < visible.width; ++x) {
        writePixel(row, targetX + x, bitsPerPixel_, dibValue(XGetPixel(image.get(), x, y)));
      }
    }
    return true;
  }

 private:
  std::uint32_t dibValue(unsigned long pixel) const {
    if (bitsPerPixel_ == 8) return static_cast<std::uint32_t>(pixel & 0xFF);
    const Rgb colour{channel(pixel, visual_->red_mask), channel(pixel, visual_->green_mask),
                     channel(pixel, visual_->blue_mask)};
    return pixelValue(colour, bitsPerPixel_, {});
  }

  std::vector<PaletteEntry> colormap() {
    std::vector<XColor> cells(256);
    for (std::size_t i = 0; i < cells.size(); ++i) cells[i].pixel = i;
    Display* display = display_.get();
    XQueryColors(display, DefaultColormap(display, DefaultScreen(display)), cells.data(),
                 static_cast<int>(cells.size()));
    std::vector<PaletteEntry> palette;
    palette.reserve(cells.size());
    for (const XColor& cell : cells) {
      palette.push_back({static_cast<std::uint8_t>(cell.red >> 8),
                         static_cast<std::uint8_t>(cell.green >> 8),
                         static_cast<std::uint8_t>(cell.blue >> 8), 0});
    }
    return palette;
  }

  DisplayOwner display_;
  Window root_;
  Visual* visual_;
  int bitsPerPixel_;
};

// The depth of the device-independent copy for the display's default visual; 0 if unsupported.
int dibDepthFor(Display* display, std::string& error) {
  const int screen = DefaultScreen(display);
  const int depth = DefaultDepth(display, screen);
  const int visualClass = DefaultVisual(display, screen)->c_class;
  const bool trueColour = visualClass == TrueColor;
  const bool indexed = visualClass == PseudoColor || visualClass == StaticColor ||
                       visualClass == GrayScale || visualClass == StaticGray;
  if ((depth == 24 || depth == 32) && trueColour) return 32;
  if ((depth == 15 || depth == 16) && trueColour) return 16;
  if (depth == 8 && indexed) return 8;
  error = "unsupported X screen: depth " + std::to_string(depth) + ", visual class " +
          std::to_string(visualClass) +
          " (supported: true colour at depth 15, 16, 24 or 32; "
          "a colormap at depth 8)";
  return 0;
}

}  // namespace

bool useX11Screen(const std::string& displayName, std::string& error) {
  DisplayOwner display(XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str()));
  if (!display) {
    const char* shown = displayName.empty() ? XDisplayName(nullptr) : displayName.c_str();
    error = std::string("cannot open X display \"") + shown + "\"";
    return false;
  }
  const int bitsPerPixel = dibDepthFor(display.get(), error);
  if (bitsPerPixel == 0) return false;
  setScreenBackend(std::make_unique<X11Screen>(std::move(display), bitsPerPixel));
  return true;
}

std::unique_ptr<ScreenBackend> systemScreenBackend() { return nullptr; }

bool useGdiScreen(std::string& error) {
  error = "the desktop (\"gdi\") is a screen of Windows only; use an X display (\"x11\")";
  return false;
}

}  // namespace platform
