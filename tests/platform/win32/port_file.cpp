#include "port_file.h"

#include <fstream>
#include <iterator>
#include <string>

namespace windowsscreen {
namespace {

std::filesystem::path newPath() {
  static int count = 0;
  return std::filesystem::temp_directory_path() /
         ("pq207-port-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++count) +
          ".bin");
}

}  // namespace

// Append access alone: the narrow driver writes overlapped, and an overlapped write to a file
// lands at the record's offset, 0 every time, where a port takes bytes in order. A handle with
// FILE_APPEND_DATA and no FILE_WRITE_DATA writes at the end whatever the offset says.
PortFile::PortFile()
    : path_(newPath()),
      handle_(CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                          nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)) {}

PortFile::~PortFile() {
  if (!isOpen()) return;
  CloseHandle(handle_);
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

std::vector<std::uint8_t> PortFile::takeWritten() {
  std::ifstream in(path_, std::ios::binary);
  std::vector<std::uint8_t> all{std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>()};
  std::vector<std::uint8_t> fresh(
      all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size())), all.end());
  taken_ = all.size();
  return fresh;
}

}  // namespace windowsscreen
