#pragma once
// A window of known colours at the top-left of an X server's root window, for the tests that
// read the screen through the X11 backend.

#include <gtest/gtest.h>
#include <poll.h>

#include <bit>
#include <chrono>
#include <memory>
#include <string>

#include "platform/screen.h"
#include "support/block_pattern.h"

// Last: Xlib defines macros such as None and Bool that other headers use as names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace x11test {

using namespace blockpattern;

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};

// A window at the top-left of the root window, painted with the blocks once the server shows it.
class TestWindow {
 public:
  explicit TestWindow(const std::string& name) : display_(XOpenDisplay(name.c_str())) {}
  ~TestWindow() {
    if (window_) XDestroyWindow(display_.get(), window_);
  }
  TestWindow(const TestWindow&) = delete;
  TestWindow& operator=(const TestWindow&) = delete;

  Display* display() const { return display_.get(); }
  int depth() const { return DefaultDepth(display(), DefaultScreen(display())); }

  // Maps the window, waits until it is exposed, paints it and waits until the server has drawn
  // it. False when the server does not answer within a few seconds.
  bool show() {
    Display* d = display();
    const int screen = DefaultScreen(d);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask = ExposureMask | StructureNotifyMask;
    window_ =
        XCreateWindow(d, RootWindow(d, screen), 0, 0, windowWidth, windowHeight, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(d, window_);
    XFlush(d);
    if (!waitFor(Expose)) return false;
    const GC gc = XCreateGC(d, window_, 0, nullptr);
    for (int i = 0; i < 8; ++i) {
      XSetForeground(d, gc, pixelFor(blocks[i].colour));
      XFillRectangle(d, window_, gc, (i % 4) * blockSide, (i / 4) * blockSide, blockSide,
                     blockSide);
    }
    XFreeGC(d, gc);
    XSync(d, False);
    return true;
  }

  // The pixel of the screen's default visual closest to `colour`.
  unsigned long pixelFor(Rgb colour) {
    Display* d = display();
    const int screen = DefaultScreen(d);
    const Visual* visual = DefaultVisual(d, screen);
    if (visual->c_class == TrueColor) {
      return scaled(colour.red, visual->red_mask) | scaled(colour.green, visual->green_mask) |
             scaled(colour.blue, visual->blue_mask);
    }
    XColor cell{};
    cell.red = static_cast<unsigned short>(colour.red * 257);
    cell.green = static_cast<unsigned short>(colour.green * 257);
    cell.blue = static_cast<unsigned short>(colour.blue * 257);
    EXPECT_TRUE(XAllocColor(d, DefaultColormap(d, screen), &cell));
    return cell.pixel;
  }

 private:
  // The top bits of an 8-bit channel, placed where the mask says.
  static unsigned long scaled(std::uint8_t value, unsigned long mask) {
    const int bits = std::popcount(mask);
    return (static_cast<unsigned long>(value) >> (8 - bits)) << std::countr_zero(mask);
  }

  bool waitFor(int type) {
    Display* d = display();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
      while (XPending(d) > 0) {
        XEvent event;
        XNextEvent(d, &event);
        if (event.type == type) return true;
      }
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 100);
    }
    return false;
  }

  std::unique_ptr<Display, DisplayCloser> display_;
  Window window_ = 0;
};

}  // namespace x11test
