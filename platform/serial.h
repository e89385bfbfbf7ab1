#pragma once
// Serial ports. The driver sees only a handle, the modem-status query and a blocking write;
// hosts open real serial devices or attach in-process virtual ports. A handle the platform did
// not hand out for a virtual port is taken as the system's own: a file descriptor on POSIX
// systems, a comm HANDLE on Windows.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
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

// How a write reaches a system handle on Windows: overlapped, with an event to wait on, or as
// one synchronous call. Either way the call returns only once the write is done; elsewhere, and
// on virtual ports, the two are the same.
enum class PortWriteMode { Overlapped, Synchronous };

// Writes all `size` bytes (zero is allowed) and returns only when every byte was accepted (true)
// or the write failed (false). Partial writes and interruptions are continued, never dropped;
// a write that the system reports short is a failure.
bool writePortBytes(PortHandle port, const std::uint8_t* data, std::size_t size,
                    PortWriteMode mode);

// ---- Host side: real devices ---------------------------------------------------------------

struct SerialSettings {
  std::uint32_t baud = 9600;  // one of serialBaudRates()
  // Windows: open the port for overlapped writes, as a host of the x86 build does (a Windows CE
  // host has no overlapped files). Ignored elsewhere.
  bool overlapped = true;
  // How long one write may take before it fails, in milliseconds, as a comm port's write
  // time-out. Without one, the time its bytes need at the baud rate (ten bits a byte) and five
  // seconds more. A write that runs out of it fails, and what the line had not yet taken is
  // dropped; a far end that hung up fails a write at once.
  std::optional<std::uint32_t> writeTimeoutMs = std::nullopt;
};

// The baud rates a serial device can be opened at.
std::span<const std::uint32_t> serialBaudRates();

// An open serial device: 8 data bits, no parity, one stop bit, no flow control. A tty in raw
// mode on POSIX systems; on Windows a COM port opened for overlapped writes, as a panel host
// opens it. Closes it.
class SerialDevice {
 public:
  // Opens and configures `path` (a tty path, or a COM port name such as "COM1"); on failure
  // returns null and sets `error` to a one-line reason.
  static std::unique_ptr<SerialDevice> open(const std::string& path, const SerialSettings& settings,
                                            std::string& error);
  ~SerialDevice();
  SerialDevice(const SerialDevice&) = delete;
  SerialDevice& operator=(const SerialDevice&) = delete;
  PortHandle handle() const { return handle_; }

 private:
  explicit SerialDevice(PortHandle handle) : handle_(handle) {}
  PortHandle handle_;
};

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
  // Writes with an index (counted from 0, again after clearRecord) at or past this one fail.
  // Never by default.
  std::size_t failWritesFrom = SIZE_MAX;
  bool recordBytes = true;
  // Whether every write and query is remembered (writes(), queries()); without, only their
  // counts are, so a long run takes no memory for them.
  bool keepRecord = true;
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
  std::size_t writeCount() const { return writeCount_; }
  std::size_t queryCount() const { return queryCount_; }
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
  std::size_t writeCount_ = 0;
  std::size_t queryCount_ = 0;
  std::vector<PortWrite> writes_;
  std::vector<ModemQuery> queries_;
};

std::unique_ptr<VirtualPort> attachVirtualPort(VirtualPortConfig config = {});

}  // namespace platform
