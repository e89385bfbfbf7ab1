#pragma once
// The host's record for one configured printer, passed to every per-device entry point.

#include <cstdint>

#include "device/byte_stream.h"
#include "platform/serial.h"

struct DeviceParams;

struct DeviceRecord {
  std::uint32_t hostWords[3] = {};      // the host's own; never read or written by the driver
  ByteStream* paramBytes = nullptr;     // where the parameters persist; the host owns it
  DeviceParams* params = nullptr;       // the driver's parameter array, absent while null
  std::int32_t linkState = 0;           // 2 while the parent port device may be written
  platform::PortHandle portHandle = 0;  // 0 and -1 mean there is no port
};

inline constexpr std::int32_t linkStateUp = 2;

// Whether the host gave the device a port: a handle other than 0 and -1.
inline bool hasPort(const DeviceRecord& record) {
  return record.portHandle != 0 && record.portHandle != -1;
}
