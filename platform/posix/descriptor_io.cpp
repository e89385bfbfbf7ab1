#include "platform/posix/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace platform {
namespace {

// poll()'s wait for the time left, rounded up so the deadline is never missed by a rounding;
// -1 (no limit) for the deadline that never comes.
int pollTimeoutMs(WriteDeadline deadline) {
  if (deadline == WriteDeadline::max()) return -1;
  const auto left = deadline - std::chrono::steady_clock::now();
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return static_cast<int>(std::clamp<decltype(ms)>(ms, 0, std::numeric_limits<int>::max()));
}

}  // namespace

DescriptorWrite writeBefore(int fd, const std::uint8_t* data, std::size_t size,
                            WriteDeadline deadline) {
  if (size == 0) return ::write(fd, data, 0) >= 0 ? DescriptorWrite::Done : DescriptorWrite::Failed;
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) return DescriptorWrite::Failed;
    // A non-blocking descriptor is full: wait until it takes more, or the time is up.
    const int timeoutMs = pollTimeoutMs(deadline);
    if (timeoutMs == 0) return DescriptorWrite::TimedOut;
    pollfd p{fd, POLLOUT, 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0 && errno != EINTR) return DescriptorWrite::Failed;
    if (ready > 0 && (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      errno = (p.revents & POLLNVAL) != 0 ? EBADF : EIO;  // the far end is gone
      return DescriptorWrite::Failed;
    }
  }
  return DescriptorWrite::Done;
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  return writeBefore(fd, data, size, WriteDeadline::max()) == DescriptorWrite::Done;
}

}  // namespace platform
