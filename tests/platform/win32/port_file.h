#pragma once
// A file standing in for a printer's comm port: a system handle the shipped driver writes to as
// to a port, and the bytes it wrote, read back.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/serial.h"

namespace windowsscreen {

class PortFile {
 public:
  // A new empty file in the temporary folder; handle() is invalid when it cannot be made.
  PortFile();
  ~PortFile();
  PortFile(const PortFile&) = delete;
  PortFile& operator=(const PortFile&) = delete;

  platform::PortHandle handle() const { return reinterpret_cast<platform::PortHandle>(handle_); }
  bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  // Every byte written since the last call.
  std::vector<std::uint8_t> takeWritten();

 private:
  std::filesystem::path path_;
  HANDLE handle_;
  std::size_t taken_ = 0;
};

}  // namespace windowsscreen
