#include <map>
#include <mutex>
#include <string>

#include "platform/clock.h"
#include "platform/events.h"
#include "platform/port_registry.h"

namespace platform {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<PortHandle, VirtualPort*> ports;
  // Virtual handles sit far above any file descriptor the process could hold.
  PortHandle next = 0x50000000;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

PortHandle registerVirtualPort(VirtualPort* port) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const PortHandle handle = r.next++;
  r.ports[handle] = port;
  return handle;
}

void unregisterVirtualPort(PortHandle handle) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  r.ports.erase(handle);
}

VirtualPort* findVirtualPort(PortHandle handle) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  const auto it = r.ports.find(handle);
  return it == r.ports.end() ? nullptr : it->second;
}

bool queryModemStatus(PortHandle port, std::uint32_t& word) {
  PlatformEvent event{EventKind::ModemQuery, clockNowMs()};
  event.port = port;
  bool ok = false;
  if (VirtualPort* v = findVirtualPort(port)) {
    ok = VirtualPortAccess::query(*v, word);
  } else {
    ok = querySystemModemStatus(port, word);
  }
  event.status = word;
  event.ok = ok;
  notifyEvent(event);
  return ok;
}

bool writePortBytes(PortHandle port, const std::uint8_t* data, std::size_t size,
                    PortWriteMode mode) {
  PlatformEvent event{EventKind::Write, clockNowMs()};
  event.port = port;
  event.data = data;
  event.size = size;
  bool ok = false;
  std::string error;
  if (VirtualPort* v = findVirtualPort(port)) {
    ok = VirtualPortAccess::write(*v, data, size);
    if (!ok) error = "the virtual port is set to fail this write";
  } else {
    ok = writeSystemBytes(port, data, size, mode, error);
  }
  event.ok = ok;
  event.error = error;
  notifyEvent(event);
  return ok;
}

}  // namespace platform
