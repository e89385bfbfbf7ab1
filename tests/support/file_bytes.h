#pragma once
// A file as a test wrote it or the code under test left it, byte for byte.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pq207test {

inline std::string readBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace pq207test
