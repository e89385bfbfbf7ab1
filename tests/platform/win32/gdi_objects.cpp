// GetGuiResources counts a process's GDI objects on Windows. Wine has it as a stub that answers
// 0; there the objects are counted in the process's GDI handle table, which Wine keeps where
// Windows does (the PEB's GdiSharedHandleTable) but with entries of its own layout.

#include "gdi_objects.h"

#include <windows.h>
#include <winternl.h>

#include <cstdint>
#include <cstring>

namespace windowsscreen {
namespace {

#if !defined(__i386__)
#error "the PEB offset below is that of 32-bit x86"
#endif
constexpr std::size_t gdiSharedHandleTableOffset = 0x94;

// One entry of Wine's GDI handle table (its include/ntgdi.h: GDI_HANDLE_ENTRY); a slot in use
// has a type.
#pragma pack(push, 1)
struct WineGdiHandleEntry {
  std::uint64_t object;
  std::uint32_t owner;
  std::uint16_t unique;
  std::uint8_t type;
  std::uint8_t flags;
  std::uint64_t userPointer;
};
#pragma pack(pop)
static_assert(sizeof(WineGdiHandleEntry) == 24);
constexpr std::size_t wineGdiHandleCount = 0x10000;

bool underWine() {
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

std::optional<std::size_t> wineTableCount() {
  PROCESS_BASIC_INFORMATION process{};
  if (NtQueryInformationProcess(GetCurrentProcess(), ProcessBasicInformation, &process,
                                sizeof process, nullptr) != 0) {
    return std::nullopt;
  }
  const auto* peb = reinterpret_cast<const std::uint8_t*>(process.PebBaseAddress);
  const void* table = nullptr;
  std::memcpy(&table, peb + gdiSharedHandleTableOffset, sizeof table);
  if (!table) return std::nullopt;
  const auto* entries = static_cast<const WineGdiHandleEntry*>(table);
  std::size_t count = 0;
  for (std::size_t i = 0; i < wineGdiHandleCount; ++i) count += entries[i].type != 0 ? 1 : 0;
  return count;
}

}  // namespace

std::optional<std::size_t> gdiObjectCount() {
  if (underWine()) return wineTableCount();
  const DWORD count = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (count == 0) return std::nullopt;  // a process with a window holds some
  return count;
}

}  // namespace windowsscreen
