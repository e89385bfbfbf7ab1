#pragma once
// What a POSIX test changes about its own process for a while, so that the programs it starts
// inherit it: a size limit for files (a full disk), and the user whose rights count.

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

namespace pq207test {

// Files may grow to `bytes` while it lives: a write past that fails with EFBIG, SIGXFSZ being
// ignored, as on a disk that is full.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*oldHandler_)(int) = nullptr;
};

// Root's rights set aside while it lives: the real and effective user and group are nobody's
// (65534), the saved ones stay root's, so they come back. Root reads and writes anywhere, which
// would hide what a user meets. It changes nothing for anyone else.
class RightsOfNobody {
 public:
  RightsOfNobody() : root_(::geteuid() == 0) {
    if (!root_) return;
    // The real ones too: a program started with real and effective users apart may not be
    // looked into (as a sanitizer's leak check does).
    [[maybe_unused]] const int group = ::setresgid(nobody, nobody, 0);
    [[maybe_unused]] const int user = ::setresuid(nobody, nobody, 0);
  }
  ~RightsOfNobody() {
    if (!root_) return;
    [[maybe_unused]] const int user = ::setresuid(0, 0, 0);
    [[maybe_unused]] const int group = ::setresgid(0, 0, 0);
  }
  RightsOfNobody(const RightsOfNobody&) = delete;
  RightsOfNobody& operator=(const RightsOfNobody&) = delete;

 private:
  static constexpr uid_t nobody = 65534;
  bool root_;
};

}  // namespace pq207test
