#include "link/ready_wait.h"

#include "device/device_params.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace pq207 {
namespace {

// Pauses the wait may take. Counted in 64 bits, so the tenfold time-out cannot overflow; a
// negative time-out would never be reached by counting up and waits as 0 does.
std::int64_t readyPauseLimit(const DeviceRecord& record) {
  const std::int64_t timeoutS = record.params ? record.params->printerTimeoutS() : 0;
  return timeoutS > 0 ? timeoutS * 10 : 0;
}

}  // namespace

bool waitPrinterReady(const DeviceRecord& record) {
  const std::int64_t limit = readyPauseLimit(record);
  // A failed query leaves the word as it was, and 0 already means not ready.
  std::uint32_t status = 0;
  platform::queryModemStatus(record.portHandle, status);
  for (std::int64_t pauses = 0; status != printerReadyStatus; ++pauses) {
    if (pauses == limit) return false;
    platform::sleepMs(readyPollIntervalMs);
    platform::queryModemStatus(record.portHandle, status);
  }
  return true;
}

}  // namespace pq207
