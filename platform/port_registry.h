#pragma once
// Internal: the virtual ports attached in this process, by handle.

#include <string>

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

// The system's own handles (posix/tty_port.cpp, win32/comm_port.cpp). A handle that cannot be
// one of the system's fails without reaching the system. A failed write sets `error` to the
// system's reason.
bool querySystemModemStatus(PortHandle port, std::uint32_t& word);
bool writeSystemBytes(PortHandle port, const std::uint8_t* data, std::size_t size,
                      PortWriteMode mode, std::string& error);

}  // namespace platform
