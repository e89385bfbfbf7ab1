#include "link/paced_write.h"

#include "link/port_writer.h"
#include "link/ready_wait.h"
#include "platform/clock.h"

namespace pq207 {

PacedWrite writePaced(const DeviceRecord& record, const ByteBuffer& bytes) {
  if (record.params->printerKind() == PrinterKind::DotMatrixUnbuffered) {
    platform::sleepMs(unbufferedPauseMs);
    if (!waitPrinterReady(record)) return PacedWrite::NotReady;
  }
  return writePort(record, bytes) ? PacedWrite::Written : PacedWrite::WriteFailed;
}

}  // namespace pq207
