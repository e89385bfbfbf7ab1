#include "gdi_test_window.h"

#include <chrono>
#include <cstring>
#include <memory>
#include <type_traits>

namespace windowsscreen {
namespace {

constexpr wchar_t className[] = L"pq207 test window";

struct ScreenDcReleaser {
  void operator()(HDC dc) const { ReleaseDC(nullptr, dc); }
};
using ScreenDc = std::unique_ptr<std::remove_pointer_t<HDC>, ScreenDcReleaser>;
struct DcDeleter {
  void operator()(HDC dc) const { DeleteDC(dc); }
};
using MemoryDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;
struct ObjectDeleter {
  void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using GdiObject = std::unique_ptr<std::remove_pointer_t<HGDIOBJ>, ObjectDeleter>;

void pumpMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace

int desktopBits() {
  const ScreenDc screen(GetDC(nullptr));
  return screen ? GetDeviceCaps(screen.get(), BITSPIXEL) * GetDeviceCaps(screen.get(), PLANES) : 0;
}

std::optional<std::vector<std::uint32_t>> desktopWords(const RECT& rect, int bits) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  const ScreenDc screen(GetDC(nullptr));
  if (!screen) return std::nullopt;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bits);
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const GdiObject dib(CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &pixels, nullptr, 0));
  const MemoryDc memory(CreateCompatibleDC(screen.get()));
  if (!dib || !pixels || !memory) return std::nullopt;
  const HGDIOBJ previous = SelectObject(memory.get(), dib.get());
  const bool copied =
      BitBlt(memory.get(), 0, 0, width, height, screen.get(), rect.left, rect.top, SRCCOPY) != 0;
  SelectObject(memory.get(), previous);
  if (!copied) return std::nullopt;
  GdiFlush();
  const std::size_t stride = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  std::vector<std::uint32_t> words;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        static_cast<const std::uint8_t*>(pixels) + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      std::uint32_t word = 0;
      std::memcpy(&word, row + static_cast<std::size_t>(x) * bits / 8,
                  static_cast<std::size_t>(bits) / 8);
      words.push_back(bits == 32 ? word & 0xFFFFFF : word);  // the fourth byte is no colour
    }
  }
  return words;
}

GdiTestWindow::GdiTestWindow(std::span<const blockpattern::Block, 8> blocks) : blocks_(blocks) {}

GdiTestWindow::~GdiTestWindow() {
  if (window_) DestroyWindow(window_);
  pumpMessages();
}

std::string GdiTestWindow::show() {
  static const bool registered = [] {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    return RegisterClassW(&windowClass) != 0;
  }();
  if (!registered) return "RegisterClass failed";
  window_ = CreateWindowExW(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, className, L"", WS_POPUP, rect_.left,
                            rect_.top, rect_.right - rect_.left, rect_.bottom - rect_.top, nullptr,
                            nullptr, GetModuleHandleW(nullptr), this);
  if (!window_) return "CreateWindowEx failed: " + std::to_string(GetLastError());
  ShowWindow(window_, SW_SHOWNOACTIVATE);
  UpdateWindow(window_);

  const int bits = desktopBits();
  if (bits != 32 && bits != 16) {
    return "the blocks' words are known at 32 and 16 bits, not at " + std::to_string(bits);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    pumpMessages();
    GdiFlush();
    if (painted_ && desktopShowsBlocks(bits)) return {};
    Sleep(20);
  }
  return painted_ ? "the desktop did not show the blocks within 5 s"
                  : "the window did not paint within 5 s";
}

LRESULT CALLBACK GdiTestWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<GdiTestWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_PAINT && self) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    self->paint(dc);
    EndPaint(window, &paint);
    self->painted_ = true;
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void GdiTestWindow::paint(HDC dc) const {
  using blockpattern::blockSide;
  for (int i = 0; i < 8; ++i) {
    const blockpattern::Rgb colour = blocks_[static_cast<std::size_t>(i)].colour;
    const GdiObject brush(CreateSolidBrush(RGB(colour.red, colour.green, colour.blue)));
    const RECT block{(i % 4) * blockSide, (i / 4) * blockSide, (i % 4 + 1) * blockSide,
                     (i / 4 + 1) * blockSide};
    FillRect(dc, &block, static_cast<HBRUSH>(brush.get()));
  }
}

bool GdiTestWindow::desktopShowsBlocks(int bits) const {
  const std::optional<std::vector<std::uint32_t>> words = desktopWords(rect_, bits);
  if (!words) return false;
  const int width = rect_.right - rect_.left;
  for (std::size_t i = 0; i < words->size(); ++i) {
    const int x = static_cast<int>(i) % width;
    const int y = static_cast<int>(i) / width;
    const blockpattern::Block& block = blocks_[blockpattern::blockIndex(x, y)];
    if ((*words)[i] != (bits == 32 ? block.at32 : block.at16)) return false;
  }
  return true;
}

}  // namespace windowsscreen
