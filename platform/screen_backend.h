#pragma once
// Internal: what a screen backend provides, and the process-wide choice of backend.

#include <memory>
#include <vector>

#include "platform/dib_pixels.h"
#include "platform/screen.h"

namespace platform {

class ScreenBackend {
 public:
  virtual ~ScreenBackend() = default;
  virtual ScreenFormat format() = 0;
  // Copies `visible`, which lies wholly on the screen, into `target` with its top-left pixel at
  // (targetX, targetY); the target is at the screen's depth. False when the screen cannot be read.
  virtual bool copyVisible(const ScreenRect& visible, const DibView& target, std::int32_t targetX,
                           std::int32_t targetY) = 0;
};

// The system palette of a framebuffer at `bitsPerPixel` (screen.h); empty above 8 bits.
std::vector<PaletteEntry> fixedPalette(int bitsPerPixel);

// A framebuffer as the screen.
std::unique_ptr<ScreenBackend> framebufferBackend(Framebuffer framebuffer);

// Replaces the screen's backend; null means no screen.
void setScreenBackend(std::unique_ptr<ScreenBackend> backend);

// What a process shows before a host chooses: the desktop on Windows, nothing elsewhere.
std::unique_ptr<ScreenBackend> systemScreenBackend();

}  // namespace platform
