#include "platform/posix/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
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
