#pragma once
// Automation as host and driver share it: IDispatch, VARIANT, BSTR and OLE Automation's services
// (the system's own where it has them, ours elsewhere), with a few helpers for UTF-16 texts.

#include <cstdint>
#include <string_view>

#include "os/automation_types.h"

namespace platform {

inline constexpr bool succeeded(HRESULT hr) { return hr >= 0; }

// OLECHAR is a 16-bit UTF-16 unit on every system; these pass texts between the two spellings.
inline std::u16string_view oleText(const OLECHAR* text) {
  return text ? std::u16string_view(reinterpret_cast<const char16_t*>(text))
              : std::u16string_view();
}
inline LPOLESTR oleChars(char16_t* text) { return reinterpret_cast<LPOLESTR>(text); }
inline const OLECHAR* oleChars(const char16_t* text) {
  return reinterpret_cast<const OLECHAR*>(text);
}

BSTR SysAllocStringView(std::u16string_view text);
// The BSTR's text (its length from the prefix, zeros included); empty for a null BSTR.
std::u16string_view bstrView(BSTR text);
// BSTRs allocated and not yet freed in this process, for tests that check nothing was left
// behind.
long liveBstrCount();

}  // namespace platform
