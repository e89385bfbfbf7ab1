#include "cli/printer_listener.h"

#include "cli/live_paper.h"
#include "cli/shown_text.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <span>
#include <string>

#include "platform/posix/descriptor.h"

namespace cli {
namespace {

using platform::Descriptor;

// SIGINT and SIGTERM become a byte on a pipe that the wait for bytes also watches; the old
// handlers come back when it goes.
class StopSignals {
 public:
  StopSignals() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    readEnd_ = ends[0];
    writeEnd = ends[1];
    struct sigaction action {};
    action.sa_handler = [](int) {
      const int saved = errno;
      const char byte = 1;
      [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
      errno = saved;
    };
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &oldInt_);
    sigaction(SIGTERM, &action, &oldTerm_);
  }
  ~StopSignals() {
    if (readEnd_ < 0) return;
    sigaction(SIGINT, &oldInt_, nullptr);
    sigaction(SIGTERM, &oldTerm_, nullptr);
    ::close(readEnd_);
    ::close(writeEnd);
    writeEnd = -1;
  }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;
  int fd() const { return readEnd_; }

 private:
  static inline volatile sig_atomic_t writeEnd = -1;
  int readEnd_ = -1;
  struct sigaction oldInt_ {};
  struct sigaction oldTerm_ {};
};

std::uint64_t nowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// While no writer has the port open, its master reports a hang-up at once: it is looked at
// again this often.
constexpr int hungUpCheckMs = 100;
// How long what a writer sent before its close may still be read at the end.
constexpr std::uint64_t drainMs = 200;

class Listener {
 public:
  Listener(LivePaper& paper, std::ostream& err) : paper_(paper), err_(err) {}

  // Opens the pseudo-terminal, its far side raw so that bytes pass untouched.
  bool open(std::string& path) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail();
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) return fail();
    path = name;
    {
      const Descriptor slave(::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC));
      termios tio{};
      if (slave.get() < 0 || ::tcgetattr(slave.get(), &tio) != 0) return fail();
      ::cfmakeraw(&tio);
      if (::tcsetattr(slave.get(), TCSANOW, &tio) != 0) return fail();
    }
    // Closing that side again left the port hung up until a writer opens it.
    const int flags = ::fcntl(master_, F_GETFL);
    return (flags >= 0 && ::fcntl(master_, F_SETFL, flags | O_NONBLOCK) == 0) || fail();
  }
  ~Listener() {
    if (master_ >= 0) ::close(master_);
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;
  int fd() const { return master_; }

  // Until a stop signal (true), or the first writer's close when `once`.
  bool run(int stopFd, bool once) {
    for (;;) {
      const std::optional<std::uint64_t> refresh = paper_.msUntilRefresh(nowMs());
      const int timeoutMs = hungUp_ ? hungUpCheckMs : refresh ? static_cast<int>(*refresh) : -1;
      std::array<pollfd, 2> fds{{{stopFd, POLLIN, 0}, {hungUp_ ? -1 : master_, POLLIN, 0}}};
      if (::poll(fds.data(), fds.size(), timeoutMs) < 0 && errno != EINTR) return false;
      if (fds[0].revents != 0) return true;
      if (hungUp_) {
        checkLine();
      } else if ((fds[1].revents & POLLIN) != 0) {
        if (readBytes() == Read::Closed) hangUp();
      } else if ((fds[1].revents & (POLLHUP | POLLERR)) != 0) {
        hangUp();
      }
      if (once && closes_ > 0) return false;
      if (paper_.msUntilRefresh(nowMs()) == std::optional<std::uint64_t>(0)) render();
    }
  }

  // What is still on its way, unless a signal stopped it, then the image. A writer that never
  // stops is read no longer than drainMs: the end comes in time whatever it does.
  bool finish(bool stopped) {
    const std::uint64_t end = nowMs() + drainMs;
    while (!stopped && nowMs() < end && readBytes() == Read::Bytes) {
    }
    render();
    return ok_;
  }

 private:
  bool fail() {
    err_ << "pq207-host: cannot open a pseudo-terminal: " << std::strerror(errno) << "\n";
    return false;
  }

  enum class Read { Bytes, Nothing, Closed };

  // One chunk of what a writer sent. Closed: every writer has closed the port and all it sent
  // was read.
  Read readBytes() {
    std::array<std::uint8_t, std::size_t{64} * 1024> chunk;
    for (;;) {
      const ssize_t n = ::read(master_, chunk.data(), chunk.size());
      if (n > 0) {
        paper_.feed(chunk.data(), static_cast<std::size_t>(n));
        writerSeen_ = true;
        return Read::Bytes;
      }
      if (n < 0 && errno == EINTR) continue;
      return n < 0 && errno == EAGAIN ? Read::Nothing : Read::Closed;
    }
  }

  // Whether a writer has opened the port since it hung up. It may have written and closed it
  // again in between: its bytes wait, and the hang-up is seen once they are read.
  void checkLine() {
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, 0) == 0) {
      hungUp_ = false;
      writerSeen_ = true;
    } else if ((p.revents & POLLIN) != 0 && readBytes() == Read::Bytes) {
      hungUp_ = false;
    }
  }

  void hangUp() {
    hungUp_ = true;
    if (!writerSeen_) return;
    writerSeen_ = false;
    ++closes_;
    render();
  }

  void render() { ok_ = paper_.renderAndReport(nowMs(), err_) && ok_; }

  LivePaper& paper_;
  std::ostream& err_;
  int master_ = -1;
  bool hungUp_ = true;
  bool writerSeen_ = false;
  int closes_ = 0;
  bool ok_ = true;
};

// The printer's answers go back to the writer; what the port cannot take at once is dropped, as
// a full serial line would lose it.
void writeAnswer(int fd, std::span<const std::uint8_t> bytes) {
  while (fd >= 0 && !bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes = bytes.subspan(static_cast<std::size_t>(n));
  }
}

}  // namespace

int listenOnPseudoTerminal(printer::PrinterConfig config, const std::string& paperPath, bool once,
                           std::ostream& out, std::ostream& err) {
  const StopSignals stop;
  if (stop.fd() < 0) {
    err << "pq207-host: cannot watch for signals: " << std::strerror(errno) << "\n";
    return 2;
  }
  int answerFd = -1;
  config.reply = [&answerFd](std::span<const std::uint8_t> bytes) { writeAnswer(answerFd, bytes); };
  LivePaper paper(config, paperPath, nowMs());
  Listener listener(paper, err);
  std::string path;
  if (!listener.open(path)) return 2;
  answerFd = listener.fd();
  out << "pq207-host printer: listening on " << path << std::endl;
  const bool stopped = listener.run(stop.fd(), once);
  if (!listener.finish(stopped)) return 2;
  out << "paper: " << escapedForTerminal(paper.path()) << std::endl;
  return 0;
}

// The Windows listener changes its copy of the configuration: the shared signature takes one.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int listenOnComPort(printer::PrinterConfig, const std::string&, const std::string&, std::ostream&,
                    std::ostream& err) {
  err << "pq207-host: printer --com needs a Windows COM port; here it listens on a "
         "pseudo-terminal without it\n";
  return 2;
}

}  // namespace cli
