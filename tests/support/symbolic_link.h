#pragma once
// Symbolic links for tests, made and removed as the system under test has them. Under Wine
// CreateSymbolicLinkW reports success and makes nothing, and DeleteFileW on a link removes the
// file it names, so there the links are the Unix ones Wine follows, made and removed by the
// Unix tools.

#include <filesystem>
#include <string>

namespace pq207test {

// A link at `path` to `target` (relative to the link's folder, or absolute) while it lives.
class SymbolicLink {
 public:
  SymbolicLink(const std::filesystem::path& target, std::filesystem::path path);
  ~SymbolicLink();
  SymbolicLink(const SymbolicLink&) = delete;
  SymbolicLink& operator=(const SymbolicLink&) = delete;

  // Whether the link could be made here; else why not, in one line.
  bool made() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string error_;
};

// Whether two paths lead to one file: a link that is still a link leads to the file it names.
bool sameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace pq207test
