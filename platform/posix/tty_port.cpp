#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/port_registry.h"

namespace platform {
namespace {

bool baudConstant(std::uint32_t baud, speed_t& out) {
  struct Rate {
    std::uint32_t baud;
    speed_t code;
  };
  static constexpr Rate rates[] = {{1200, B1200},   {2400, B2400},     {4800, B4800},
                                   {9600, B9600},   {19200, B19200},   {38400, B38400},
                                   {57600, B57600}, {115200, B115200}, {230400, B230400}};
  for (const Rate& r : rates) {
    if (r.baud == baud) {
      out = r.code;
      return true;
    }
  }
  return false;
}

// Once configured, writes block until the line takes every byte.
bool makeBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
}

}  // namespace

std::unique_ptr<TtyPort> TtyPort::open(const std::string& path, const TtySettings& settings,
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
  std::unique_ptr<TtyPort> port(new TtyPort(fd));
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

TtyPort::~TtyPort() { ::close(fd_); }

bool queryFdModemStatus(int fd, std::uint32_t& word) {
  int lines = 0;
  if (ioctl(fd, TIOCMGET, &lines) != 0) return false;
  std::uint32_t status = 0;
  if (lines & TIOCM_CTS) status |= modemCts;
  if (lines & TIOCM_DSR) status |= modemDsr;
  if (lines & TIOCM_RI) status |= modemRing;
  if (lines & TIOCM_CD) status |= modemRlsd;
  word = status;
  return true;
}

bool writeFdBytes(int fd, const std::uint8_t* data, std::size_t size) {
  if (size == 0) return ::write(fd, data, 0) >= 0;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A non-blocking descriptor: wait until it takes more.
      pollfd p{fd, POLLOUT, 0};
      if (poll(&p, 1, -1) < 0 && errno != EINTR) return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace platform
