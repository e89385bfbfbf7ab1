#pragma once
// What kind of driver library a project names, asked of the library itself.
//
// A library either shares the host's platform library (the bundled pq207 and pq207e) or carries
// a copy of its own (a shipped, self-contained library). The host's virtual port, virtual clock,
// screens and event trace reach only the first kind; the other works on the system's own serial
// ports, clock and screen.

#include "cli/project.h"
#include "cli/session.h"

namespace cli {

// Whether the library takes UTF-16 texts. The Windows CE build answers the identity query with
// 0 and touches nothing, which tells the two builds apart. Throws UsageError, naming the valid
// drivers, when the project names no existing file, and host::HostError when the library cannot
// be loaded or lacks that entry point.
bool driverUsesUtf16(const Project& project);

// Runs `work` on a Loaded<Ch>(project, args...) of the text type of the project's driver.
template <template <class> class Loaded, class Work, class... Args>
int withDriverText(const Project& project, Work work, const Args&... args) {
  if (driverUsesUtf16(project)) {
    Loaded<char16_t> loaded(project, args...);
    return work(loaded);
  }
  Loaded<char> loaded(project, args...);
  return work(loaded);
}

// Throws as driverUsesUtf16 does when the library cannot be loaded.
bool driverSharesPlatform(const Project& project);

// Throws UsageError, saying what to use instead, when a run asks of a self-contained driver
// what only a shared platform can give.
void requireReachable(const Project& project, const RunOptions& options);

}  // namespace cli
