// Comm ports through the system: the modem-status word from GetCommModemStatus, writes with
// WriteFile, and the host's side, a COM port opened and configured as a panel host does it.

#include <windows.h>

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "platform/port_registry.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

HANDLE systemHandle(PortHandle port) { return reinterpret_cast<HANDLE>(port); }

constexpr std::array<std::uint32_t, 9> rates = {1200,  2400,  4800,   9600,  19200,
                                                38400, 57600, 115200, 230400};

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
    // cancellation to finish.
    CancelIoEx(port, &overlapped);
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

// Reads return at once with what has arrived (the host reads nothing). A write may take its
// time-out, or, without one, the time its bytes need at the baud rate (ten bits a byte, in whole
// milliseconds a byte) and five seconds more. Zero for both write fields would mean no limit at
// all, so a time-out of 0 becomes the shortest there is.
COMMTIMEOUTS commTimeouts(const SerialSettings& settings) {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  if (settings.writeTimeoutMs) {
    timeouts.WriteTotalTimeoutConstant = std::max<DWORD>(*settings.writeTimeoutMs, 1);
  } else {
    timeouts.WriteTotalTimeoutMultiplier = (10 * 1000 + settings.baud - 1) / settings.baud;
    timeouts.WriteTotalTimeoutConstant = 5000;
  }
  return timeouts;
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

std::span<const std::uint32_t> serialBaudRates() { return rates; }

std::unique_ptr<SerialDevice> SerialDevice::open(const std::string& path,
                                                 const SerialSettings& settings,
                                                 std::string& error) {
  if (std::find(rates.begin(), rates.end(), settings.baud) == rates.end()) {
    error = "unsupported baud rate " + std::to_string(settings.baud);
    return nullptr;
  }
  // The device namespace reaches COM10 and above as well as COM1.
  const std::string device = path.rfind("\\\\.\\", 0) == 0 ? path : "\\\\.\\" + path;
  const HANDLE handle =
      CreateFileW(utf8ToWide(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                  OPEN_EXISTING, settings.overlapped ? FILE_FLAG_OVERLAPPED : 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = "cannot open " + path + ": " + lastErrorText();
    return nullptr;
  }
  std::unique_ptr<SerialDevice> port(new SerialDevice(reinterpret_cast<PortHandle>(handle)));
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(handle, &dcb)) {
    error = path + " is not a comm port: " + lastErrorText();
    return nullptr;
  }
  dcb.BaudRate = settings.baud;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  dcb.fBinary = TRUE;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  COMMTIMEOUTS timeouts = commTimeouts(settings);
  if (!SetCommState(handle, &dcb) || !SetCommTimeouts(handle, &timeouts)) {
    error = "cannot configure " + path + ": " + lastErrorText();
    return nullptr;
  }
  return port;
}

SerialDevice::~SerialDevice() { CloseHandle(systemHandle(handle_)); }

}  // namespace platform
