#pragma once
// What the host can tell of a file from outside: whether it is there, its size and its time.

#include <cstdint>
#include <filesystem>
#include <string>

namespace cli {

struct FileState {
  std::string name;  // UTF-8
  bool exists = false;
  bool folder = false;  // the name is a folder's
  std::uint64_t size = 0;
  std::filesystem::file_time_type written{};
  // Both there, with the same size and time: nobody wrote it in between, as far as one can tell.
  bool sameAs(const FileState& other) const {
    return exists && other.exists && size == other.size && written == other.written;
  }
};

// The regular file `name` (relative to the working folder) as it is now.
FileState fileState(const std::string& name);

}  // namespace cli
