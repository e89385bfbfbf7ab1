#pragma once
// What arrived on the far side of the pseudo-terminal, read from the file run_on_pty.py writes.
// The bytes of one step are cut off by a marker the test sends after it: what comes before the
// marker is exactly what the step sent, and nothing of it can still be on its way.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pq207test {

class PortCapture {
 public:
  explicit PortCapture(std::string path) : path_(std::move(path)) {}

  // The bytes after those taken so far, up to `marker`, which is taken as well. Null when the
  // marker has not arrived within a generous while: a hang guard, not a measure of speed.
  std::optional<std::vector<std::uint8_t>> takeUntil(const std::vector<std::uint8_t>& marker);

 private:
  std::string path_;
  std::size_t taken_ = 0;
};

}  // namespace pq207test
