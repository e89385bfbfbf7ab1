#pragma once
// The build's text type. PQ207_WIDE selects UTF-16 texts and the Windows CE build's behaviour;
// every place where the builds differ asks `windowsCeBuild` through a named function.

#include "platform/class_library.h"

namespace pq207 {

#if defined(PQ207_WIDE)
using TChar = char16_t;
inline constexpr bool windowsCeBuild = true;
#else
using TChar = char;
inline constexpr bool windowsCeBuild = false;
#endif

using CString = platform::CStringT<TChar>;
using CStringArray = platform::CStringArrayT<TChar>;
using TextView = std::basic_string_view<TChar>;
using platform::CByteArray;
using platform::CDoubleArray;
using platform::CInt32Array;
using ByteBuffer = platform::CByteArray;

}  // namespace pq207
