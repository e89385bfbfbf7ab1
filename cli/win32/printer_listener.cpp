#include "cli/printer_listener.h"

#include <windows.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>

#include "cli/live_paper.h"
#include "cli/shown_text.h"
#include "platform/win32/raw_line.h"

namespace cli {
namespace {

std::atomic<bool> stopRequested{false};

// Ctrl-C, Ctrl-Break and closing the console end the listening; the handler goes with it.
class StopOnConsoleEvents {
 public:
  StopOnConsoleEvents() {
    stopRequested = false;
    SetConsoleCtrlHandler(handler, TRUE);
  }
  ~StopOnConsoleEvents() { SetConsoleCtrlHandler(handler, FALSE); }
  StopOnConsoleEvents(const StopOnConsoleEvents&) = delete;
  StopOnConsoleEvents& operator=(const StopOnConsoleEvents&) = delete;

 private:
  static BOOL WINAPI handler(DWORD) {
    stopRequested = true;
    return TRUE;
  }
};

class PortHandle {
 public:
  explicit PortHandle(HANDLE handle) : handle_(handle) {}
  ~PortHandle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  PortHandle(const PortHandle&) = delete;
  PortHandle& operator=(const PortHandle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::uint64_t nowMs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

// A read waits this long for a first byte, so a stop request is seen soon.
constexpr DWORD readWaitMs = 100;

// COM1-COM9 open by name; every port opens as \\.\COMn.
std::wstring devicePath(const std::string& port) {
  std::wstring path(port.begin(), port.end());
  return path.rfind(L"\\\\.\\", 0) == 0 ? path : L"\\\\.\\" + path;
}

std::string lastError() {
  const DWORD code = GetLastError();
  char text[256] = {};
  const DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, code, 0, text, sizeof text, nullptr);
  std::string message(text, length);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message.empty() ? "error " + std::to_string(code) : message;
}

// The bytes pass as they are. A read returns what has come as soon as a byte is there, or
// nothing after readWaitMs.
bool configure(HANDLE port) {
  DCB dcb{};
  dcb.DCBlength = sizeof dcb;
  if (!GetCommState(port, &dcb)) return false;
  platform::makeRawLine(dcb);
  if (!SetCommState(port, &dcb)) return false;
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  timeouts.ReadTotalTimeoutMultiplier = MAXDWORD;
  timeouts.ReadTotalTimeoutConstant = readWaitMs;
  return SetCommTimeouts(port, &timeouts) != 0;
}

}  // namespace

// The POSIX listener changes its copy of the configuration: the shared signature takes one.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
int listenOnPseudoTerminal(printer::PrinterConfig, const std::string&, bool, std::ostream&,
                           std::ostream& err) {
  err << "pq207-host: printer without --input needs a POSIX pseudo-terminal, which Windows does "
         "not have: give it --com PORT for a COM port, or --input FILE (- for standard input)\n";
  return 2;
}

int listenOnComPort(printer::PrinterConfig config, const std::string& port,
                    const std::string& paperPath, std::ostream& out, std::ostream& err) {
  const StopOnConsoleEvents stop;
  const PortHandle handle(CreateFileW(devicePath(port).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
  if (handle.get() == INVALID_HANDLE_VALUE || !configure(handle.get())) {
    err << "pq207-host: cannot open " << escapedForTerminal(port) << ": "
        << escapedForTerminal(lastError()) << "\n";
    return 2;
  }
  config.reply = [&handle](std::span<const std::uint8_t> bytes) {
    DWORD written = 0;
    WriteFile(handle.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  };
  LivePaper paper(config, paperPath, nowMs());
  out << "pq207-host printer: listening on " << escapedForTerminal(port) << std::endl;
  bool ok = true;
  std::array<std::uint8_t, 64 * 1024> chunk;
  while (!stopRequested) {
    DWORD count = 0;
    if (!ReadFile(handle.get(), chunk.data(), static_cast<DWORD>(chunk.size()), &count, nullptr)) {
      err << "pq207-host: cannot read " << escapedForTerminal(port) << ": "
          << escapedForTerminal(lastError()) << "\n";
      break;
    }
    paper.feed(chunk.data(), count);
    if (paper.msUntilRefresh(nowMs()) == std::optional<std::uint64_t>(0)) {
      ok = paper.renderAndReport(nowMs(), err) && ok;
    }
  }
  ok = paper.renderAndReport(nowMs(), err) && ok;
  if (!ok) return 2;
  out << "paper: " << escapedForTerminal(paper.path()) << std::endl;
  return 0;
}

}  // namespace cli
