#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "platform/port_registry.h"
#include "platform/posix/descriptor_io.h"
#include "platform/posix/tty_write_time.h"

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

// The write time-outs of the devices opened here, by descriptor, as a comm handle on Windows
// carries its own. The descriptors stay non-blocking, so a write can stop at its deadline.
struct WriteLimit {
  std::uint32_t baud;
  std::optional<std::uint32_t> timeoutMs;
};

struct OpenDevices {
  std::mutex mutex;
  std::map<int, WriteLimit> limits;
};

OpenDevices& openDevices() {
  static OpenDevices devices;
  return devices;
}

std::optional<WriteLimit> writeLimit(int fd) {
  OpenDevices& devices = openDevices();
  std::lock_guard lock(devices.mutex);
  const auto it = devices.limits.find(fd);
  if (it == devices.limits.end()) return std::nullopt;
  return it->second;
}

WriteDeadline deadlineFor(const WriteLimit& limit, std::size_t size) {
  const std::uint64_t ms = ttyWriteTimeMs(limit.baud, limit.timeoutMs, size);
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

}  // namespace

std::uint64_t ttyWriteTimeMs(std::uint32_t baud, std::optional<std::uint32_t> timeoutMs,
                             std::size_t size) {
  if (timeoutMs) return *timeoutMs;
  const std::uint64_t lineMs = (std::uint64_t{size} * 10 * 1000 + baud - 1) / baud;
  return lineMs + 5000;
}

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
      tcsetattr(fd, TCSANOW, &tio) != 0) {
    error = "cannot configure " + path + ": " + std::strerror(errno);
    return nullptr;
  }
  OpenDevices& devices = openDevices();
  std::lock_guard lock(devices.mutex);
  devices.limits[fd] = WriteLimit{settings.baud, settings.writeTimeoutMs};
  return port;
}

SerialDevice::~SerialDevice() {
  const int fd = static_cast<int>(handle_);
  {
    OpenDevices& devices = openDevices();
    std::lock_guard lock(devices.mutex);
    devices.limits.erase(fd);
  }
  ::close(fd);
}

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
  const int fd = static_cast<int>(port);
  // A descriptor the host opened itself writes as it was opened, without a time-out.
  const std::optional<WriteLimit> limit = writeLimit(fd);
  const DescriptorWrite result = limit ? writeBefore(fd, data, size, deadlineFor(*limit, size))
                                       : writeBefore(fd, data, size, WriteDeadline::max());
  if (result == DescriptorWrite::Done) return true;
  if (result == DescriptorWrite::TimedOut) {
    // What the line did not take in time would hold up the next write: it is dropped.
    tcflush(fd, TCOFLUSH);
    error = "the port took no more bytes within its write time-out";
  } else {
    error = std::strerror(errno);
  }
  return false;
}

}  // namespace platform
