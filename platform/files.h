#pragma once
// Files the driver writes: create or replace one, write blocks to it, close it. Paths are UTF-16
// and reach the operating system as UTF-8. Nobody else may use a file while it is open here:
// it holds an exclusive advisory lock (flock), and creating fails while another holder has one.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

class File {
 public:
  // Creates `path`, or empties an existing file of that name, open for reading and writing.
  // The result is not open when that fails: a missing folder, no permission, an empty path, a
  // path with a zero character, or a file locked by another holder.
  static File createOrReplace(std::u16string_view path);

  File() = default;
  ~File();  // closes without reporting
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool isOpen() const { return fd_ >= 0; }
  // True only when all `size` bytes were written; partial writes and interruptions are
  // continued. False on a file that is not open.
  bool write(const std::uint8_t* data, std::size_t size);
  // Closes the file; false when it was not open or the system reports a failure.
  bool close();

 private:
  explicit File(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace platform
