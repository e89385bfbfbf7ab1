#include "port_capture.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace pq207test {
namespace {

std::vector<std::uint8_t> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> PortCapture::takeUntil(
    const std::vector<std::uint8_t>& marker) {
  using namespace std::chrono_literals;
  const auto giveUp = std::chrono::steady_clock::now() + 30s;
  do {
    const std::vector<std::uint8_t> all = readAll(path_);
    const auto start = all.begin() + static_cast<std::ptrdiff_t>(std::min(taken_, all.size()));
    const auto found = std::search(start, all.end(), marker.begin(), marker.end());
    if (found != all.end()) {
      taken_ = static_cast<std::size_t>(found - all.begin()) + marker.size();
      return std::vector<std::uint8_t>(start, found);
    }
    std::this_thread::sleep_for(10ms);
  } while (std::chrono::steady_clock::now() < giveUp);
  return std::nullopt;
}

}  // namespace pq207test
