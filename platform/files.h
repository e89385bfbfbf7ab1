#pragma once
// Files the driver writes: create or replace one, write blocks to it, close it. Paths are UTF-16,
// as the system takes them on Windows and as UTF-8 on POSIX systems. Every creation, write and
// close is reported to the event observer with its path, its result and the system's reason. Nobody
// else may use a file while it is open here: on POSIX systems it holds an exclusive advisory lock
// (flock), on Windows it is opened without sharing, and creating fails while another holder has it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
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

  bool isOpen() const { return handle_ != closed; }
  // True only when all `size` bytes were written; partial writes and interruptions are
  // continued. False on a file that is not open.
  bool write(const std::uint8_t* data, std::size_t size);
  // Closes the file; false when it was not open or the system reports a failure.
  bool close();

 private:
  static constexpr std::intptr_t closed = -1;  // no descriptor, INVALID_HANDLE_VALUE
  File(std::intptr_t handle, std::u16string_view path) : handle_(handle), path_(path) {}
  std::intptr_t handle_ = closed;  // the system's descriptor or HANDLE
  std::u16string path_;            // for the events of its writes and its close
};

// ---- Host side ---------------------------------------------------------------------------

struct StdioCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using StdioFile = std::unique_ptr<std::FILE, StdioCloser>;

// Whether the open that just failed was refused only for a moment: on Windows, while another
// process replaces the file (a sharing violation, or access denied to a file being deleted);
// never on POSIX systems, where a rename does not stand in a reader's way.
bool openRefusedForAMoment();

// fopen of a file named by a UTF-8 path (which Windows' fopen would read in the ANSI code
// page). Null when it cannot be opened, with errno set.
StdioFile openStdioFile(const std::string& path, const char* mode);

// Replaces the file at `path` (UTF-8) with `content` so that it is never half written: the
// content goes to ".<name>.tmp" beside the real file (symbolic links followed; a link stays a
// link), is flushed to the disk and put in its place. The fixed name means an interrupted
// replacement leaves one stale file, which the next one reuses; a link found under that name is
// never written through. The new file keeps what the old one was: on POSIX systems its
// permissions and owner (renamed over it, the folder flushed too); on Windows its hidden,
// system, archive and not-indexed attributes (renamed over it, write-through; the new file's
// ACL is the folder's inherited one).
// Refused where a new file would change what the old one was: a file with other hard links
// (they would keep the old content), one whose owner cannot be kept (POSIX), or a read-only one
// (Windows). False, with a one-line `error`, when refused or failed; the old file is then as it
// was. Callers that read the file first hold a FileUpdateLock on it.
bool replaceFileAtomically(const std::string& path, std::string_view content, std::string& error);

// The file a path names once symbolic links are followed, as the system spells it (on Windows
// without the \\?\ prefix); the path itself when it names no file yet.
std::string realFilePath(const std::string& path);

// ".<name><suffix>" in the folder of the file at `path` (UTF-8).
std::string besideFile(const std::string& path, std::string_view suffix);

}  // namespace platform
