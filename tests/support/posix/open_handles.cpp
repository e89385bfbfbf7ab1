#include <filesystem>
#include <iterator>

#include "support/open_handles.h"

namespace pq207test {

std::size_t openHandleCount() {
  const std::filesystem::directory_iterator fds("/proc/self/fd");
  return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

}  // namespace pq207test
