#pragma once
// The sixteen exported entry points as the host calls them, for either text type, made from the
// list in svr_entry_points.h. The driver checks its definitions against these types; a host
// resolves the names into them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "device/device_record.h"
#include "driver/svr_entry_points.h"
#include "platform/automation.h"
#include "platform/class_library.h"

// Each entry point's pointer type, named as the entry point.
template <class Ch>
struct SvrSignatures {
  using Str = platform::CStringT<Ch>;
  using StrArray = platform::CStringArrayT<Ch>;
  using ByteArray = platform::CTypedArray<std::uint8_t>;
  using IntArray = platform::CTypedArray<std::int32_t>;
  using DoubleArray = platform::CTypedArray<double>;
  using Dispatch = platform::IDispatch;

  // `name` is declared and `parameters` is a parameter list: parentheses would break both.
  // NOLINTBEGIN(bugprone-macro-parentheses)
#define PQ207_SVR_SIGNATURE(name, member, bytes, exported, parameters) \
  using name = std::int32_t(PQ207_STDCALL*) parameters;
  // NOLINTEND(bugprone-macro-parentheses)
  PQ207_SVR_ENTRY_POINTS(PQ207_SVR_SIGNATURE)
#undef PQ207_SVR_SIGNATURE
};

// The entry points by their place in the list.
enum class SvrEntry : std::size_t {
#define PQ207_SVR_ENTRY(name, member, ...) member,
  PQ207_SVR_ENTRY_POINTS(PQ207_SVR_ENTRY)
#undef PQ207_SVR_ENTRY
};

// The exported names, in the order of the list (and of SvrEntryPoints' members).
inline constexpr std::array svrExportNames = {
#define PQ207_SVR_NAME(name, ...) std::string_view(#name),
    PQ207_SVR_ENTRY_POINTS(PQ207_SVR_NAME)
#undef PQ207_SVR_NAME
};

// An entry point's name as the list writes it.
constexpr std::string_view svrName(SvrEntry entry) {
  return svrExportNames[static_cast<std::size_t>(entry)];
}

namespace svr_detail {

#define PQ207_SVR_DECORATED_plain false
#define PQ207_SVR_DECORATED_decorated true
struct ExportForm {
  bool decorated;
  std::string_view decoratedName;
};
inline constexpr std::array<ExportForm, svrExportNames.size()> exportForms = {{
#define PQ207_SVR_FORM(name, member, bytes, exported, parameters) \
  {PQ207_SVR_DECORATED_##exported, "_" #name "@" #bytes},
    PQ207_SVR_ENTRY_POINTS(PQ207_SVR_FORM)
#undef PQ207_SVR_FORM
}};
#undef PQ207_SVR_DECORATED_plain
#undef PQ207_SVR_DECORATED_decorated

}  // namespace svr_detail

// The name a host resolves for entry point `index` of a library with texts of type Ch: on
// Windows the narrow library exports the entries the list marks decorated as _name@bytes.
template <class Ch>
constexpr std::string_view svrExportName(std::size_t index) {
  const auto& form = svr_detail::exportForms[index];
  if (std::is_same_v<Ch, char> && platform::narrowExportsDecorated && form.decorated) {
    return form.decoratedName;
  }
  return svrExportNames[index];
}

template <class Ch>
constexpr std::string_view svrExportName(SvrEntry entry) {
  return svrExportName<Ch>(static_cast<std::size_t>(entry));
}

// A loaded library's entry points.
template <class Ch>
struct SvrEntryPoints {
#define PQ207_SVR_MEMBER(name, member, ...) typename SvrSignatures<Ch>::name member = nullptr;
  PQ207_SVR_ENTRY_POINTS(PQ207_SVR_MEMBER)
#undef PQ207_SVR_MEMBER
};
