#pragma once
// How the driver moves bytes in and out of the host's ByteStream.

#include <cstdint>
#include <optional>

#include "device/byte_stream.h"

namespace pq207 {

// Streams grow by this much at a time (0x4096, as the stream always has).
inline constexpr std::int32_t streamGrowth = 16534;

std::int32_t streamSize(const ByteStream& s);
// Drops what lies beyond a non-zero cursor, then puts the cursor at 0.
void streamReset(ByteStream& s);
// Changes the direction (1 storing, 0 loading); a change resets the stream.
void streamSetStoring(ByteStream& s, std::uint32_t storing);
// Whether n bytes can be transferred at the cursor; when storing, grows the bytes first.
bool streamReserve(ByteStream& s, std::int32_t n);
bool streamWriteBytes(ByteStream& s, const std::uint8_t* src, std::int32_t n);
bool streamReadBytes(ByteStream& s, std::uint8_t* dst, std::int32_t n);
// Little-endian 32-bit integers; nothing is read, or written, where the bytes do not fit.
bool streamWriteInt32(ByteStream& s, std::int32_t v);
std::optional<std::int32_t> streamReadInt32(ByteStream& s);

}  // namespace pq207
