#pragma once
// A device as the host hands it to the link: record, stream and parameters, on a virtual port.

#include <cstdint>
#include <memory>
#include <vector>

#include "device/device_params.h"
#include "device/device_record.h"
#include "device/text_type.h"
#include "platform/events.h"
#include "platform/serial.h"
#include "support/case_names.h"

namespace pq207test {

using Bytes = std::vector<std::uint8_t>;

struct LinkDevice {
  explicit LinkDevice(platform::VirtualPortConfig config = {})
      : port(platform::attachVirtualPort(std::move(config))) {
    record.paramBytes = &stream;
    record.params = &params;
    record.linkState = linkStateUp;
    record.portHandle = port->handle();
  }
  LinkDevice(const LinkDevice&) = delete;
  LinkDevice& operator=(const LinkDevice&) = delete;

  ByteStream stream;
  DeviceParams params{{0, 100, 30, 10}};
  std::unique_ptr<platform::VirtualPort> port;
  DeviceRecord record;
};

inline platform::VirtualPortConfig portReading(std::vector<std::uint32_t> modemWords) {
  platform::VirtualPortConfig config;
  config.modemWords = std::move(modemWords);
  return config;
}

inline platform::VirtualPortConfig portFailingWritesFrom(std::size_t index) {
  platform::VirtualPortConfig config;
  config.failWritesFrom = index;
  return config;
}

inline Bytes bytesOf(const pq207::ByteBuffer& buffer) {
  return Bytes(buffer.GetData(), buffer.GetData() + buffer.GetSize());
}

inline pq207::ByteBuffer bufferOf(const Bytes& bytes) {
  pq207::ByteBuffer buffer;
  for (const std::uint8_t b : bytes) buffer.Add(b);
  return buffer;
}

// Every port write the platform was asked for while it lives, on any handle.
class WriteCalls {
 public:
  struct Call {
    platform::PortHandle port;
    const std::uint8_t* data;
    std::size_t size;
  };
  WriteCalls() {
    platform::setEventObserver([this](const platform::PlatformEvent& e) {
      if (e.kind == platform::EventKind::Write) calls_.push_back({e.port, e.data, e.size});
    });
  }
  ~WriteCalls() { platform::setEventObserver({}); }
  WriteCalls(const WriteCalls&) = delete;
  WriteCalls& operator=(const WriteCalls&) = delete;
  const std::vector<Call>& calls() const { return calls_; }

 private:
  std::vector<Call> calls_;
};

}  // namespace pq207test
