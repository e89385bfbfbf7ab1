#pragma once
// Command arguments: literals, or names of the host's data objects.

#include <optional>

#include "device/text_type.h"

namespace pq207 {

// A number: an integer or real object's value, or the literal's leading run of digits and
// points read as "%f" does (up to a second point). Nothing when `argument` names a text object.
std::optional<float> evalNumber(const CString& argument);

// A text: a text object's value, or the argument itself (untrimmed) when it names no object.
// Nothing when `argument` names an integer or real object.
std::optional<CString> evalText(const CString& argument);

// Cuts `source` at the first `separator` into a trimmed head and a trimmed tail; false (and both
// left as they were) when there is none. `tail` may be `source` itself.
bool splitFirst(const CString& source, const CString& separator, CString& head, CString& tail);

}  // namespace pq207
