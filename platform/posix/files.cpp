#include "platform/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/file_events.h"
#include "platform/posix/descriptor_io.h"
#include "platform/replacement_file.h"

namespace platform {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A lone surrogate becomes U+FFFD.
std::string utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    const bool high = unit >= 0xD800 && unit <= 0xDBFF;
    const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else {
      appendUtf8(out, high || low ? char32_t{0xFFFD} : char32_t{unit});
    }
  }
  return out;
}

int descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

File refused(std::u16string_view path, std::string_view why) {
  notifyFileEvent(FileOp::Create, path, 0, false, why);
  return {};
}

}  // namespace

File File::createOrReplace(std::u16string_view path) {
  if (path.empty()) return refused(path, "the path is empty");
  if (path.find(u'\0') != std::u16string_view::npos) {
    return refused(path, "the path holds a zero character");
  }
  const std::string osPath = utf16ToUtf8(path);
  // Emptied only once the lock is ours, so a file in use elsewhere is left as it was.
  const int fd = ::open(osPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return refused(path, std::strerror(errno));
  std::string why;
  struct stat info {};
  // Only a regular file is held alone: a device such as /dev/full is every process's at once.
  // A file system without locks still gets its file; only a lock held elsewhere refuses it.
  const bool known = fstat(fd, &info) == 0;
  const bool regular = known && S_ISREG(info.st_mode);
  if (regular && flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    why = "another holder has the file locked";
  } else if (!known || (regular && ftruncate(fd, 0) != 0)) {
    why = std::strerror(errno);
  }
  if (!why.empty()) {
    ::close(fd);
    return refused(path, why);
  }
  notifyFileEvent(FileOp::Create, path, 0, true);
  return File(fd, path);
}

bool File::write(const std::uint8_t* data, std::size_t size) {
  const bool ok = isOpen() && writeAll(descriptor(handle_), data, size);
  notifyFileEvent(FileOp::Write, path_, size, ok,
                  ok         ? ""
                  : isOpen() ? std::strerror(errno)
                             : "the file is not open");
  return ok;
}

bool File::close() {
  if (!isOpen()) return false;
  const bool ok = ::close(descriptor(std::exchange(handle_, closed))) == 0;
  notifyFileEvent(FileOp::Close, path_, 0, ok, ok ? "" : std::strerror(errno));
  return ok;
}

bool openRefusedForAMoment() { return false; }

StdioFile openStdioFile(const std::string& path, const char* mode) {
  return StdioFile(std::fopen(path.c_str(), mode));
}

std::string realFilePath(const std::string& path) {
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr),
                                                         &std::free);
  return real ? std::string(real.get()) : path;
}

bool replaceFileAtomically(const std::string& path, std::string_view content, std::string& error) {
  const std::string real = realFilePath(path);
  struct stat original {};
  const bool exists = ::stat(real.c_str(), &original) == 0;
  if (exists && !S_ISREG(original.st_mode)) {
    error = path + " is no regular file: not replaced";
    return false;
  }
  if (exists && original.st_nlink > 1) {
    error = path + " has other hard links, which a new file would part from it: not replaced";
    return false;
  }
  // Only root can give a file away: anyone else would quietly become its owner.
  if (exists && original.st_uid != ::geteuid() && ::geteuid() != 0) {
    error = path + " belongs to another user, whom a new file would not keep: not replaced";
    return false;
  }
  std::string reason;
  const auto file = ReplacementFile::create(path, reason);
  if (!file) {
    error = "cannot write " + path + ": " + reason;
    return false;
  }
  const int fd = static_cast<int>(file->handle());
  // The owner first: a change of owner clears the set-user and set-group bits.
  if (exists && ::fchown(fd, original.st_uid, original.st_gid) != 0) {
    error = "cannot give the new " + path + " the old one's group: not replaced";
    return false;
  }
  if (exists && ::fchmod(fd, original.st_mode & 07777) != 0) {
    error = "cannot give the new " + path + " the old one's permissions: not replaced";
    return false;
  }
  if (file->write(content.data(), content.size()) && file->commit()) return true;
  error = file->replaced() ? "replaced " + path + ", but " + file->reason()
                           : "cannot replace " + path + ": " + file->reason();
  return false;
}

}  // namespace platform
