#pragma once
// A borderless window of known colours at the top-left of the desktop, for the tests that print
// the real screen through the shipped driver libraries.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "support/block_pattern.h"

namespace windowsscreen {

// The desktop's colour depth: bits per pixel of its device context.
int desktopBits();

// The words of a `bits`-per-pixel copy of the desktop's rectangle, top row first; empty when
// the copy cannot be made.
std::optional<std::vector<std::uint32_t>> desktopWords(const RECT& rect, int bits);

// Painted in the block layout of blockpattern with the colours of `blocks`.
class GdiTestWindow {
 public:
  explicit GdiTestWindow(std::span<const blockpattern::Block, 8> blocks);
  ~GdiTestWindow();
  GdiTestWindow(const GdiTestWindow&) = delete;
  GdiTestWindow& operator=(const GdiTestWindow&) = delete;

  // Shows the window, pumps its messages until it has painted, then waits until a copy of the
  // desktop holds every block as its word at the desktop's depth says. Empty when it does,
  // else what went wrong.
  std::string show();
  const RECT& rect() const { return rect_; }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void paint(HDC dc) const;
  bool desktopShowsBlocks(int bits) const;

  std::span<const blockpattern::Block, 8> blocks_;
  RECT rect_{0, 0, blockpattern::windowWidth, blockpattern::windowHeight};
  HWND window_ = nullptr;
  bool painted_ = false;
};

}  // namespace windowsscreen
