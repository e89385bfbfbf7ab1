#pragma once
// Host side: a file written whole or not at all. What is written goes to a temporary file beside
// the real one (symbolic links followed: a link stays a link), created afresh: whatever is found
// under the temporary name (a stale file, a symbolic or a hard link) is removed first, never
// written through, and the new one is created exclusively (O_CREAT | O_EXCL | O_NOFOLLOW;
// CREATE_NEW on Windows). Where the system cannot tell a link there from the file it leads to
// (Windows under Wine), the link stays and the new file takes a name of the process's own.
// Committing flushes it to the disk and renames it over the real file in one step, so a reader
// finds the old file or the new one. A replacement that fails or is given up removes its temporary
// file and leaves the old file as it was. A path that names a device or a pipe (POSIX systems) is
// written straight: nothing is there to be replaced.
//
// While temporary files are open, SIGINT and SIGTERM (on POSIX systems, where they take their
// default action) and the console's Ctrl+C and close (on Windows) remove them before the process
// ends.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class ReplacementFile {
 public:
  // The temporary file for replacing `path` (UTF-8): ".<name>.tmp" in the real file's folder.
  // Null, with the `reason` (the system's words, e.g. "No such file or directory"), when it
  // cannot be made.
  static std::unique_ptr<ReplacementFile> create(const std::string& path, std::string& reason);
  ~ReplacementFile();  // uncommitted: the temporary file is removed
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // All `size` bytes, or false with the system's reason in reason().
  bool write(const void* data, std::size_t size);
  // On the disk and in place of the real file; false, with reason(), when that fails, the
  // temporary file then removed. Once the rename is done the folder is flushed too: when only
  // that fails, the file is replaced() all the same.
  bool commit();
  bool replaced() const { return replaced_; }
  // Why the last write or commit failed, in the system's words.
  const std::string& reason() const { return reason_; }

  const std::string& realPath() const { return real_; }
  const std::string& temporaryPath() const { return temporary_; }  // empty: written straight
  // The system's descriptor or HANDLE of the temporary file, for giving it the old one's
  // owner, permissions or attributes.
  std::intptr_t handle() const { return handle_; }

 private:
  ReplacementFile(std::string real, std::string temporary, std::intptr_t handle, int slot)
      : real_(std::move(real)), temporary_(std::move(temporary)), handle_(handle), slot_(slot) {}
  void discard();

  std::string real_;
  std::string temporary_;
  std::intptr_t handle_;
  int slot_;  // in the table of temporary files a stop signal removes; -1: not there
  bool done_ = false;
  bool replaced_ = false;
  std::string reason_;
};

}  // namespace platform
