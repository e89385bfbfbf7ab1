// Comm ports through the system, as the driver uses the host's port: the modem-status word from
// GetCommModemStatus, writes with WriteFile.

#include <windows.h>

#include <limits>
#include <string>

#include "platform/port_registry.h"
#include "platform/win32/system_error.h"

namespace platform {
namespace {

HANDLE systemHandle(PortHandle port) { return reinterpret_cast<HANDLE>(port); }

// The event of one overlapped write, closed on every way out.
class WriteEvent {
 public:
  WriteEvent() : event_(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {}
  ~WriteEvent() {
    if (event_) CloseHandle(event_);
  }
  WriteEvent(const WriteEvent&) = delete;
  WriteEvent& operator=(const WriteEvent&) = delete;
  HANDLE get() const { return event_; }

 private:
  HANDLE event_;
};

// A write the system reports done but short is a failure too. What the port's time-outs cut
// short leaves the rest of the buffer behind it: dropped, so the next write is not held up by it.
bool tookAll(HANDLE port, DWORD written, DWORD size, std::string& error) {
  if (written == size) return true;
  error = "the port took " + std::to_string(written) + " of " + std::to_string(size) +
          " bytes within its write time-out";
  PurgeComm(port, PURGE_TXCLEAR);
  return false;
}

bool failed(std::string& error) {
  error = lastErrorText();
  return false;
}

// The system's reason is taken where the failure happens, before closing the event can touch it.
bool writeOverlapped(HANDLE port, const std::uint8_t* data, DWORD size, std::string& error) {
  const WriteEvent event;
  if (!event.get()) return failed(error);
  OVERLAPPED overlapped{};
  overlapped.hEvent = event.get();
  DWORD written = 0;
  if (WriteFile(port, data, size, &written, &overlapped))
    return tookAll(port, written, size, error);
  if (GetLastError() != ERROR_IO_PENDING) return failed(error);
  if (WaitForSingleObject(event.get(), INFINITE) != WAIT_OBJECT_0) {
    error = lastErrorText();
    // The record on this stack must outlive the system's use of it: cancel, then wait for the
    // cancellation to finish. CancelIo (Windows XP has no CancelIoEx) ends every request this
    // thread has pending on the port: this write, the driver's only one, and any the host left
    // pending from the same thread.
    CancelIo(port);
    GetOverlappedResult(port, &overlapped, &written, TRUE);
    return false;
  }
  if (!GetOverlappedResult(port, &overlapped, &written, FALSE)) return failed(error);
  return tookAll(port, written, size, error);
}

bool writeSynchronous(HANDLE port, const std::uint8_t* data, DWORD size, std::string& error) {
  DWORD written = 0;
  if (!WriteFile(port, data, size, &written, nullptr)) return failed(error);
  return tookAll(port, written, size, error);
}

}  // namespace

bool querySystemModemStatus(PortHandle port, std::uint32_t& word) {
  DWORD status = 0;
  if (!GetCommModemStatus(systemHandle(port), &status)) return false;
  word = status;
  return true;
}

bool writeSystemBytes(PortHandle port, const std::uint8_t* data, std::size_t size,
                      PortWriteMode mode, std::string& error) {
  if (size > std::numeric_limits<DWORD>::max()) {
    error = "more bytes than one write takes";
    return false;
  }
  const auto count = static_cast<DWORD>(size);
  return mode == PortWriteMode::Overlapped
             ? writeOverlapped(systemHandle(port), data, count, error)
             : writeSynchronous(systemHandle(port), data, count, error);
}

}  // namespace platform
