#pragma once
// Creating, loading, storing and freeing a device's parameter array.

#include "device/device_params.h"

namespace pq207 {

// Makes record.params point to four valid values: loaded from paramBytes, or the defaults
// (then also stored) when the stream is empty. Does nothing when they are already there.
void ensureParams(DeviceRecord& record);
// Writes the four current values to the start of paramBytes.
void storeParams(DeviceRecord& record);
// Frees the parameter array; paramBytes keeps what was last stored or loaded.
void releaseParams(DeviceRecord& record);

}  // namespace pq207
