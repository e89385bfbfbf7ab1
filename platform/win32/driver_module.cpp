// A driver library's module entry on Windows. Its constant texts are built and its automation
// slots emptied by the C++ runtime's own start and end of the module; what is left here is the
// UTF-16 build's request, as on Windows CE, for no per-thread attach and detach notifications.

#include <windows.h>

namespace {

#if defined(PQ207_WIDE)
constexpr bool threadNotifications = false;
#else
constexpr bool threadNotifications = true;
#endif

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH && !threadNotifications) DisableThreadLibraryCalls(module);
  return TRUE;
}
