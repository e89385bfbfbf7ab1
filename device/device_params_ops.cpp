#include "device/device_params_ops.h"

#include <memory>

#include "device/byte_stream_ops.h"
#include "device/constants.h"

namespace pq207 {

void ensureParams(DeviceRecord& record) {
  if (record.params) return;
  auto params = std::make_unique<DeviceParams>();
  ByteStream& stream = *record.paramBytes;
  if (streamSize(stream) > 0) {
    streamReset(stream);
    // A read past the end fails and leaves its value 0; so does every read after it.
    for (std::int32_t& value : params->values) value = streamReadInt32(stream).value_or(0);
    record.params = params.release();
  } else {
    params->values = paramDefaults;
    record.params = params.release();
    storeParams(record);
  }
}

void storeParams(DeviceRecord& record) {
  ByteStream& stream = *record.paramBytes;
  streamReset(stream);
  for (const std::int32_t value : record.params->values) streamWriteInt32(stream, value);
}

void releaseParams(DeviceRecord& record) {
  delete record.params;
  record.params = nullptr;
}

}  // namespace pq207
