#pragma once
// Internal: the virtual ports attached in this process, by handle.

#include "platform/serial.h"

namespace platform {

struct VirtualPortAccess {
  static bool query(VirtualPort& port, std::uint32_t& word) { return port.query(word); }
  static bool write(VirtualPort& port, const std::uint8_t* data, std::size_t size) {
    return port.write(data, size);
  }
};

PortHandle registerVirtualPort(VirtualPort* port);
void unregisterVirtualPort(PortHandle handle);
VirtualPort* findVirtualPort(PortHandle handle);

// The OS-descriptor backend (posix/tty_port.cpp).
bool queryFdModemStatus(int fd, std::uint32_t& word);
bool writeFdBytes(int fd, const std::uint8_t* data, std::size_t size);

}  // namespace platform
