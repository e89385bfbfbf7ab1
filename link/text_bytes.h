#pragma once
// Texts turned into the bytes that go to the printer.

#include <cstdint>

#include "device/text_type.h"

namespace pq207 {

// Replaces `out` with the text's bytes in code page 936 and returns their count. A narrow text
// already is code page 936; a UTF-16 text is converted character by character, zero characters
// included, with '?' for a character the code page cannot hold. A failed conversion leaves
// `out` empty and returns 0.
std::int32_t textToBytes(TextView text, ByteBuffer& out);

// Reads the text as a run of two-character hexadecimal pairs, each as "%x" reads it (leading
// blanks, a sign, digits up to the first non-digit; 0 when no digit is read), and replaces
// `out` with one byte per pair, the low 8 bits of its value. False, with `out` untouched, when
// the text is empty or of odd length.
bool hexTextToBytes(TextView text, ByteBuffer& out);

}  // namespace pq207
