#pragma once
// Serial ports. The driver sees only a handle, the modem-status query and a blocking write;
// hosts open real tty devices or attach in-process virtual ports. A handle the platform did not
// hand out for a virtual port is taken as an operating-system file descriptor.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

using PortHandle = std::intptr_t;

// Modem-status bits of the status word.
inline constexpr std::uint32_t modemCts = 0x10;
inline constexpr std::uint32_t modemDsr = 0x20;
inline constexpr std::uint32_t modemRing = 0x40;
inline constexpr std::uint32_t modemRlsd = 0x80;

// ---- Driver side -------------------------------------------------------------------------

// Reads the modem-status word into `word`. On failure returns false and leaves `word` as it was.
bool queryModemStatus(PortHandle port, std::uint32_t& word);
// Writes all `size` bytes (zero is allowed) and returns only when every byte was accepted (true)
// or the write failed (false). Partial writes and interruptions are continued, never dropped.
bool writePortBytes(PortHandle port, const std::uint8_t* data, std::size_t size);

// ---- Host side: real devices ---------------------------------------------------------------

struct TtySettings {
  std::uint32_t baud = 9600;  // one of the standard termios rates
};

// An open tty in raw mode (8 data bits, no parity, one stop bit, no flow control). Closes it.
class TtyPort {
 public:
  // Opens and configures `path`; on failure returns null and sets `error` to a one-line reason.
  static std::unique_ptr<TtyPort> open(const std::string& path, const TtySettings& settings,
                                       std::string& error);
  ~TtyPort();
  TtyPort(const TtyPort&) = delete;
  TtyPort& operator=(const TtyPort&) = delete;
  PortHandle handle() const { return fd_; }

 private:
  explicit TtyPort(int fd) : fd_(fd) {}
  int fd_;
};

inline std::unique_ptr<TtyPort> openTtyPort(const std::string& path, const TtySettings& settings,
                                            std::string& error) {
  return TtyPort::open(path, settings, error);
}

// ---- Host side: virtual ports --------------------------------------------------------------

struct PortWrite {
  std::uint64_t atMs;
  std::vector<std::uint8_t> bytes;  // empty when recording of bytes is off
  std::size_t size;
  bool ok;
};

struct ModemQuery {
  std::uint64_t atMs;
  std::uint32_t status;  // the word read; 0 when the query failed
  bool ok;
};

struct VirtualPortConfig {
  // Words the modem-status query reads in turn; the last one repeats. Empty: the query fails.
  std::vector<std::uint32_t> modemWords{modemCts};
  // Writes with an index (counted from 0) at or past this one fail. Never by default.
  std::size_t failWritesFrom = SIZE_MAX;
  bool recordBytes = true;
  // Receives the bytes of every successful write, e.g. a virtual printer.
  std::function<void(const std::uint8_t*, std::size_t)> sink;
};

// An in-process port. It stays attached (its handle valid) while the object lives.
class VirtualPort {
 public:
  ~VirtualPort();
  VirtualPort(const VirtualPort&) = delete;
  VirtualPort& operator=(const VirtualPort&) = delete;

  PortHandle handle() const { return handle_; }
  const std::vector<PortWrite>& writes() const { return writes_; }
  const std::vector<ModemQuery>& queries() const { return queries_; }
  // All bytes of the successful writes, in order.
  std::vector<std::uint8_t> writtenBytes() const;
  std::size_t bytesWritten() const { return bytesWritten_; }
  void clearRecord();
  void setModemWords(std::vector<std::uint32_t> words);
  void setFailWritesFrom(std::size_t index) { config_.failWritesFrom = index; }

 private:
  friend std::unique_ptr<VirtualPort> attachVirtualPort(VirtualPortConfig config);
  friend struct VirtualPortAccess;
  VirtualPort(PortHandle handle, VirtualPortConfig config);
  bool query(std::uint32_t& word);
  bool write(const std::uint8_t* data, std::size_t size);

  PortHandle handle_;
  VirtualPortConfig config_;
  std::size_t nextWord_ = 0;
  std::size_t bytesWritten_ = 0;
  std::vector<PortWrite> writes_;
  std::vector<ModemQuery> queries_;
};

std::unique_ptr<VirtualPort> attachVirtualPort(VirtualPortConfig config = {});

}  // namespace platform
