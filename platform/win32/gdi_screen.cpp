// The desktop through GDI, as a panel's screen print reads it: the screen's device context, a
// compatible memory bitmap filled by BitBlt, and a DIB section of the screen's depth (with the
// system palette as its colour table at 8 bits and fewer) into which the system converts it.
// Every device context and bitmap is given back on every way out.

#include <windows.h>

#include <cstring>
#include <memory>
#include <type_traits>

#include "platform/screen_backend.h"

namespace platform {
namespace {

// The screen's device context, held for one operation.
class ScreenDc {
 public:
  ScreenDc() : dc_(GetDC(nullptr)) {}
  ~ScreenDc() {
    if (dc_) ReleaseDC(nullptr, dc_);
  }
  ScreenDc(const ScreenDc&) = delete;
  ScreenDc& operator=(const ScreenDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
};

struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using Bitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// An object selected into a device context for a scope; the previous one goes back after it.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() {
    if (previous_) SelectObject(dc_, previous_);
  }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;
  bool ok() const { return previous_ != nullptr && previous_ != HGDI_ERROR; }

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

int colourBits(HDC dc) { return GetDeviceCaps(dc, PLANES) * GetDeviceCaps(dc, BITSPIXEL); }

std::vector<PaletteEntry> systemPalette(HDC dc, int bitsPerPixel) {
  if (bitsPerPixel > 8) return {};
  const UINT count = 1U << bitsPerPixel;
  std::vector<PALETTEENTRY> entries(count);
  const UINT got = GetSystemPaletteEntries(dc, 0, count, entries.data());
  std::vector<PaletteEntry> palette(count);
  for (UINT i = 0; i < got && i < count; ++i) {
    palette[i] = {entries[i].peRed, entries[i].peGreen, entries[i].peBlue, 0};
  }
  return palette;
}

// Info header and colour table of a DIB section, laid out as the system reads them.
struct DibHeader {
  BITMAPINFOHEADER info;
  RGBQUAD colours[256];
};

// The device bitmap's pixels in a DIB section of `bitsPerPixel`, copied into `target` at
// (targetX, targetY). False when a device context or the DIB section cannot be made.
bool bitmapToRows(HBITMAP bitmap, HDC reference, int bitsPerPixel,
                  std::span<const PaletteEntry> palette, const DibView& target,
                  std::int32_t targetX, std::int32_t targetY) {
  BITMAP shape{};
  if (!GetObjectW(bitmap, sizeof shape, &shape)) return false;
  auto header = std::make_unique<DibHeader>();
  header->info.biSize = sizeof(BITMAPINFOHEADER);
  header->info.biWidth = shape.bmWidth;
  header->info.biHeight = shape.bmHeight;  // bottom row first
  header->info.biPlanes = 1;
  header->info.biBitCount = static_cast<WORD>(bitsPerPixel);
  header->info.biCompression = BI_RGB;
  header->info.biSizeImage = static_cast<DWORD>(dibStride(shape.bmWidth, bitsPerPixel)) *
                             static_cast<DWORD>(shape.bmHeight);
  header->info.biXPelsPerMeter = 3780;
  header->info.biYPelsPerMeter = 3780;
  header->info.biClrUsed = static_cast<DWORD>(palette.size());
  for (std::size_t i = 0; i < palette.size(); ++i) {
    header->colours[i] = {palette[i].blue, palette[i].green, palette[i].red, 0};
  }
  void* bits = nullptr;
  const Bitmap dib(CreateDIBSection(reference, reinterpret_cast<BITMAPINFO*>(header.get()),
                                    DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!dib || !bits) return false;
  {
    const MemoryDc from(CreateCompatibleDC(reference));
    const MemoryDc to(CreateCompatibleDC(reference));
    if (!from || !to) return false;
    const Selection source(from.get(), bitmap);
    const Selection destination(to.get(), dib.get());
    if (!source.ok() || !destination.ok()) return false;
    if (!BitBlt(to.get(), 0, 0, shape.bmWidth, shape.bmHeight, from.get(), 0, 0, SRCCOPY)) {
      return false;
    }
  }
  GdiFlush();  // the DIB section's memory holds every pixel only after this
  const std::size_t stride = dibStride(shape.bmWidth, bitsPerPixel);
  const DibView copy{static_cast<std::uint8_t*>(bits), shape.bmWidth, shape.bmHeight, bitsPerPixel,
                     stride};
  for (std::int32_t y = 0; y < copy.height; ++y) {
    const std::uint8_t* in = copy.rowFromTop(y);
    std::uint8_t* out = target.rowFromTop(targetY + y);
    if (bitsPerPixel >= 8) {
      const std::size_t pixelBytes = static_cast<std::size_t>(bitsPerPixel / 8);
      std::memcpy(out + static_cast<std::size_t>(targetX) * pixelBytes, in,
                  static_cast<std::size_t>(copy.width) * pixelBytes);
    } else {
      for (std::int32_t x = 0; x < copy.width; ++x) {
        writePixel(out, targetX + x, bitsPerPixel, readPixel(in, x, bitsPerPixel));
      }
    }
  }
  return true;
}

class GdiScreen final : public ScreenBackend {
 public:
  ScreenFormat format() override {
    const ScreenDc screen;
    if (!screen.get()) return {};
    ScreenFormat format;
    format.width = GetDeviceCaps(screen.get(), HORZRES);
    format.height = GetDeviceCaps(screen.get(), VERTRES);
    format.bitsPerPixel = colourBits(screen.get());
    format.palette = systemPalette(screen.get(), format.bitsPerPixel);
    return format;
  }

  bool copyVisible(const ScreenRect& visible, const DibView& target, std::int32_t targetX,
                   std::int32_t targetY) override {
    const ScreenDc screen;
    if (!screen.get()) return false;
    const MemoryDc memory(CreateCompatibleDC(screen.get()));
    if (!memory) return false;
    const Bitmap bitmap(CreateCompatibleBitmap(screen.get(), visible.width, visible.height));
    if (!bitmap) return false;
    {
      const Selection selected(memory.get(), bitmap.get());
      if (!selected.ok()) return false;
      if (!BitBlt(memory.get(), 0, 0, visible.width, visible.height, screen.get(), visible.left,
                  visible.top, SRCCOPY)) {
        return false;
      }
    }
    return bitmapToRows(bitmap.get(), screen.get(), target.bitsPerPixel,
                        systemPalette(screen.get(), target.bitsPerPixel), target, targetX, targetY);
  }
};

}  // namespace

std::unique_ptr<ScreenBackend> systemScreenBackend() { return std::make_unique<GdiScreen>(); }

bool useGdiScreen(std::string&) {
  setScreenBackend(systemScreenBackend());
  return true;
}

bool useX11Screen(const std::string&, std::string& error) {
  error = "X11 screens are not available on Windows; use the desktop (\"gdi\")";
  return false;
}

}  // namespace platform
