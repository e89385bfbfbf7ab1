// The host's side of a COM port: opened and configured as a panel host does it.

#include <windows.h>

#include <algorithm>
#include <array>
#include <string>

#include "platform/serial.h"
#include "platform/win32/raw_line.h"
#include "platform/win32/system_error.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr std::array<std::uint32_t, 9> rates = {1200,  2400,  4800,   9600,  19200,
                                                38400, 57600, 115200, 230400};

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
  makeRawLine(dcb);
  COMMTIMEOUTS timeouts = commTimeouts(settings);
  if (!SetCommState(handle, &dcb) || !SetCommTimeouts(handle, &timeouts)) {
    error = "cannot configure " + path + ": " + lastErrorText();
    return nullptr;
  }
  return port;
}

SerialDevice::~SerialDevice() { CloseHandle(reinterpret_cast<HANDLE>(handle_)); }

}  // namespace platform
