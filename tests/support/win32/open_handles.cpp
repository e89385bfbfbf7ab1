#include <windows.h>

#include "support/open_handles.h"

namespace pq207test {

std::size_t openHandleCount() {
  DWORD count = 0;
  GetProcessHandleCount(GetCurrentProcess(), &count);
  return count;
}

}  // namespace pq207test
