#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include <limits>

#include "platform/port_registry.h"
#include "platform/posix/descriptor_io.h"

namespace platform {
namespace {

struct Rate {
  std::uint32_t baud;
  speed_t code;
};
constexpr Rate rates[] = {{1200, B1200},   {2400, B2400},     {4800, B4800},
                          {9600, B9600},   {19200, B19200},   {38400, B38400},
                          {57600, B57600}, {115200, B115200}, {230400, B230400}};
constexpr std::array<std::uint32_t, std::size(rates)> rateValues = [] {
  std::array<std::uint32_t, std::size(rates)> values{};
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = rates[i].baud;
  return values;
}();

bool baudConstant(std::uint32_t baud, speed_t& out) {
  for (const Rate& r : rates) {
    if (r.baud == baud) {
      out = r.code;
      return true;
    }
  }
  return false;
}

// Whether a handle that is no virtual port can be a descriptor. 0 means "no port" to the
// driver, like -1, and must never reach standard input.
bool isDescriptor(PortHandle port) { return port > 0 && port <= std::numeric_limits<int>::max(); }

// Once configured, writes block until the line takes every byte.
bool makeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

std::span<const std::uint32_t> serialBaudRates() { return rateValues; }

std::unique_ptr<SerialDevice> SerialDevice::open(const std::string& path,
                                                 const SerialSettings& settings,
                                                 std::string& error) {
  speed_t speed{};
  if (!baudConstant(settings.baud, speed)) {
    error = "unsupported baud rate " + std::to_string(settings.baud);
    return nullptr;
  }
  // Non-blocking while opening: without CLOCAL yet, a serial line would wait for its carrier.
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  std::unique_ptr<SerialDevice> port(new SerialDevice(fd));
  termios tio{};
  if (tcgetattr(fd, &tio) != 0) {
    error = path + " is not a terminal: " + std::strerror(errno);
    return nullptr;
  }
  cfmakeraw(&tio);
  tio.c_cflag |= CLOCAL | CREAD;
  tio.c_cflag &= ~static_cast<tcflag_t>(CSTOPB | PARENB | CRTSCTS);
  tio.c_cc[VMIN] = 1;
  tio.c_cc[VTIME] = 0;
  if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 ||
      tcsetattr(fd, TCSANOW, &tio) != 0 || !makeBlocking(fd)) {
    error = "cannot configure " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  return port;
}

SerialDevice::~SerialDevice() { ::close(static_cast<int>(handle_)); }

bool querySystemModemStatus(PortHandle port, std::uint32_t& word) {
  int lines = 0;
  if (!isDescriptor(port) || ioctl(static_cast<int>(port), TIOCMGET, &lines) != 0) return false;
  std::uint32_t status = 0;
  if (lines & TIOCM_CTS) status |= modemCts;
  if (lines & TIOCM_DSR) status |= modemDsr;
  if (lines & TIOCM_RI) status |= modemRing;
  if (lines & TIOCM_CD) status |= modemRlsd;
  word = status;
  return true;
}

bool writeSystemBytes(PortHandle port, const std::uint8_t* data, std::size_t size, PortWriteMode,
                      std::string& error) {
  if (!isDescriptor(port)) {
    error = "the handle is no file descriptor";
    return false;
  }
  if (writeAll(static_cast<int>(port), data, size)) return true;
  error = std::strerror(errno);
  return false;
}

}  // namespace platform
