#include "device/byte_stream_ops.h"

#include <algorithm>
#include <cstring>

namespace pq207 {

std::int32_t streamSize(const ByteStream& s) { return s.bytes.GetSize(); }

void streamReset(ByteStream& s) {
  if (s.cursor != 0) s.bytes.SetSize(s.cursor);
  s.cursor = 0;
}

void streamSetStoring(ByteStream& s, std::uint32_t storing) {
  if (s.storing == storing) return;
  s.storing = storing;
  streamReset(s);
}

bool streamReserve(ByteStream& s, std::int32_t n) {
  // 64-bit sums: a cursor or count near the limit must not wrap into a "fits".
  const std::int64_t need = std::int64_t{s.cursor} + n;
  const std::int64_t size = streamSize(s);
  if (s.cursor < 0 || n < 0) return false;
  if (s.storing == 0) return size >= need;
  if (size < need) {
    const std::int64_t grown = std::max(size + streamGrowth, need);
    if (grown > INT32_MAX) return false;
    s.bytes.SetSize(static_cast<std::int32_t>(grown));
  }
  return true;
}

bool streamWriteBytes(ByteStream& s, const std::uint8_t* src, std::int32_t n) {
  if (s.storing == 0) streamSetStoring(s, 1);
  if (!streamReserve(s, n)) return false;
  if (n > 0) std::memcpy(s.bytes.GetData() + s.cursor, src, static_cast<std::size_t>(n));
  s.cursor += n;
  return true;
}

bool streamReadBytes(ByteStream& s, std::uint8_t* dst, std::int32_t n) {
  if (s.storing == 1) streamSetStoring(s, 0);
  if (!streamReserve(s, n)) return false;
  if (n > 0) std::memcpy(dst, s.bytes.GetData() + s.cursor, static_cast<std::size_t>(n));
  s.cursor += n;
  return true;
}

bool streamWriteInt32(ByteStream& s, std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                                 static_cast<std::uint8_t>(u >> 16),
                                 static_cast<std::uint8_t>(u >> 24)};
  return streamWriteBytes(s, bytes, 4);
}

std::optional<std::int32_t> streamReadInt32(ByteStream& s) {
  std::uint8_t bytes[4];
  if (!streamReadBytes(s, bytes, 4)) return std::nullopt;
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

}  // namespace pq207
