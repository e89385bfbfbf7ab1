// Linked into the shipped drivers only. The C++ runtime's thread library, which they link in,
// calls GetTickCount64 for its timed waits; Windows XP has no such function, and the import alone
// would keep the library from loading there. So the drivers fill that import's slot themselves:
// with the system's own function where kernel32 has it (Vista and later), else with milliseconds
// counted by the performance counter, which XP has.

#include <windows.h>

#include <atomic>

namespace {

using TickCount64 = ULONGLONG(WINAPI*)();

ULONGLONG WINAPI counterMilliseconds() {
  LARGE_INTEGER count, frequency;
  if (!QueryPerformanceCounter(&count) || !QueryPerformanceFrequency(&frequency) ||
      frequency.QuadPart <= 0) {
    return GetTickCount();
  }
  const auto ticks = static_cast<ULONGLONG>(count.QuadPart);
  const auto perSecond = static_cast<ULONGLONG>(frequency.QuadPart);
  return ticks / perSecond * 1000 + ticks % perSecond * 1000 / perSecond;
}

ULONGLONG WINAPI tickCount64() {
  // Looked up once; threads that race here find the same function.
  static std::atomic<TickCount64> function{nullptr};
  TickCount64 found = function.load(std::memory_order_relaxed);
  if (!found) {
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    found = kernel ? reinterpret_cast<TickCount64>(
                         reinterpret_cast<void*>(GetProcAddress(kernel, "GetTickCount64")))
                   : nullptr;
    if (!found) found = counterMilliseconds;
    function.store(found, std::memory_order_relaxed);
  }
  return found();
}

}  // namespace

// The slot through which the runtime's calls go; defined here, no import is made for it.
extern "C" {
TickCount64 tickCount64Slot __asm__("__imp__GetTickCount64@0") = tickCount64;
}
