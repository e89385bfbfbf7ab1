#include "support/symbolic_link.h"

namespace pq207test {

SymbolicLink::SymbolicLink(const std::filesystem::path& target, std::filesystem::path path)
    : path_(std::move(path)) {
  std::error_code failure;
  std::filesystem::create_symlink(target, path_, failure);
  if (failure) error_ = failure.message();
}

SymbolicLink::~SymbolicLink() {
  std::error_code ignored;
  if (made()) std::filesystem::remove(path_, ignored);
}

bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code failure;
  return std::filesystem::equivalent(a, b, failure);
}

}  // namespace pq207test
