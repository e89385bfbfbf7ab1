#pragma once
// Command arguments: literals, or names of the host's data objects.

#include <cstdint>

#include "device/text_type.h"

namespace pq207 {

// A number: an integer or real object's value, or the literal's leading run of digits and
// points read as "%f" does (up to a second point). 0 when `argument` names a text object.
std::int32_t evalNumber(const CString& argument, float& number);

// A text: a text object's value, or the argument itself (untrimmed) when it names no object.
// 0 (and an empty text) when `argument` names an integer or real object.
std::int32_t evalText(const CString& argument, CString& text);

// Cuts `source` at the first `separator` into a trimmed head and a trimmed tail; 0 (and both
// left as they were) when there is none. `tail` may be `source` itself.
std::int32_t splitFirst(const CString& source, const CString& separator, CString& head,
                        CString& tail);

}  // namespace pq207
