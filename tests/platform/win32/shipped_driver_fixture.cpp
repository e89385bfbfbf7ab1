#include "shipped_driver_fixture.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace windowsscreen {

std::optional<int> requiredScreenBits() {
  const char* bits = std::getenv("PQ207_SCREEN_BITS");
  if (!bits || !*bits) return std::nullopt;
  return std::atoi(bits);
}

Bytes joined(const std::vector<Bytes>& lines) {
  Bytes all;
  for (const Bytes& line : lines) all.insert(all.end(), line.begin(), line.end());
  return all;
}

std::optional<Bytes> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace windowsscreen
