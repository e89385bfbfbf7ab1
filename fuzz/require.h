#pragma once
// A property every run must keep: when it does not, the run ends with a report, and libFuzzer
// keeps the input as a crash.

#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzz
