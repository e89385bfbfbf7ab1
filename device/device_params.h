#pragma once
// The four device parameters, owned by the driver and reached through DeviceRecord::params.

#include <array>
#include <cstdint>

#include "device/device_record.h"

enum class PrinterKind : std::int32_t {
  DotMatrixBuffered = 0,
  DotMatrixUnbuffered = 1,
  ThermalWide = 2,
};

struct DeviceParams {
  enum Index { deviceTypeIndex = 0, commWaitMsIndex, printerTimeoutSIndex, curveDepthIndex };
  static constexpr int count = 4;

  std::array<std::int32_t, count> values{};

  std::int32_t deviceType() const { return values[deviceTypeIndex]; }
  std::int32_t commWaitMs() const { return values[commWaitMsIndex]; }
  std::int32_t printerTimeoutS() const { return values[printerTimeoutSIndex]; }
  std::int32_t curveDepth() const { return values[curveDepthIndex]; }

  // The printer kind of the stored deviceType; a value outside the known kinds (which only
  // stored bytes can bring) is a buffered dot-matrix printer.
  PrinterKind printerKind() const {
    const std::int32_t v = deviceType();
    return v >= 0 && v <= 2 ? static_cast<PrinterKind>(v) : PrinterKind::DotMatrixBuffered;
  }
};
