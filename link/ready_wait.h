#pragma once
// Waiting for the printer to signal ready on the modem-status lines.

#include <cstdint>

#include "device/device_record.h"

namespace pq207 {

// The one modem-status word that means ready: CTS on and every other line off.
inline constexpr std::uint32_t printerReadyStatus = platform::modemCts;
inline constexpr std::uint32_t readyPollIntervalMs = 100;

// Polls the modem status of the record's port every 100 ms until the word equals
// printerReadyStatus (true) or printerTimeoutS seconds of polls ran out (false): at most
// printerTimeoutS x 10 pauses and one query more. A time-out of 0 or less (or no parameters)
// makes a single query without a pause.
bool waitPrinterReady(const DeviceRecord& record);

}  // namespace pq207
