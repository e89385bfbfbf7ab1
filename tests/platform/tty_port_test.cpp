// The descriptor backend on what this machine has: a pseudo-terminal for the tty, pipes for
// writes that must be continued.

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/posix/descriptor.h"
#include "platform/posix/tty_write_time.h"
#include "platform/serial.h"

namespace pq207test {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// Reads `size` bytes, giving up when nothing arrives for a long while so a fault cannot hang.
Bytes readExactly(int fd, std::size_t size) {
  Bytes got;
  std::uint8_t chunk[4096];
  while (got.size() < size) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 10000) <= 0) break;
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, size - got.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got.insert(got.end(), chunk, chunk + n);
  }
  return got;
}

Bytes pattern(std::size_t size) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
  return bytes;
}

class PtyTest : public testing::Test {
 protected:
  void SetUp() override {
    master_.reset(posix_openpt(O_RDWR | O_NOCTTY));
    ASSERT_GE(master_.get(), 0) << std::strerror(errno);
    ASSERT_EQ(grantpt(master_.get()), 0);
    ASSERT_EQ(unlockpt(master_.get()), 0);
    char name[128];
    ASSERT_EQ(ptsname_r(master_.get(), name, sizeof name), 0);
    slavePath_ = name;
  }
  std::unique_ptr<SerialDevice> open(std::uint32_t baud = 9600,
                                     std::optional<std::uint32_t> writeTimeoutMs = {}) {
    std::string error;
    auto port = SerialDevice::open(slavePath_, SerialSettings{baud, true, writeTimeoutMs}, error);
    EXPECT_NE(port, nullptr) << error;
    return port;
  }
  Descriptor master_;
  std::string slavePath_;
};

TEST_F(PtyTest, OpensInRawModeForEveryStandardRate) {
  struct Rate {
    std::uint32_t baud;
    speed_t code;
  };
  const Rate rates[] = {{1200, B1200},   {2400, B2400},     {4800, B4800},
                        {9600, B9600},   {19200, B19200},   {38400, B38400},
                        {57600, B57600}, {115200, B115200}, {230400, B230400}};
  for (const Rate& rate : rates) {
    SCOPED_TRACE(rate.baud);
    const auto port = open(rate.baud);
    ASSERT_NE(port, nullptr);
    const int fd = static_cast<int>(port->handle());
    termios tio{};
    ASSERT_EQ(tcgetattr(fd, &tio), 0);
    EXPECT_EQ(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
    EXPECT_EQ(tio.c_iflag & (ICRNL | IXON | INLCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_EQ(tio.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(cfgetospeed(&tio), rate.code);
    EXPECT_EQ(cfgetispeed(&tio), rate.code);
    // Opened without waiting for a carrier; writes wait in poll() so they can stop in time.
    EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
  }
}

TEST_F(PtyTest, WrittenBytesArriveUnchanged) {
  const auto port = open();
  ASSERT_NE(port, nullptr);
  const Bytes bytes = {'A', '\n', '\r', 0x00, 0xFF, 0x1B, 0x40, 0x11, 0x13, 0x03};
  EXPECT_TRUE(writePortBytes(port->handle(), bytes.data(), bytes.size(),
                             platform::PortWriteMode::Synchronous));
  EXPECT_TRUE(writePortBytes(port->handle(), nullptr, 0, platform::PortWriteMode::Synchronous));
  EXPECT_EQ(readExactly(master_.get(), bytes.size()), bytes);
}

TEST_F(PtyTest, ALargeWriteIsContinuedUntilEveryByteIsTaken) {
  const auto port = open();
  ASSERT_NE(port, nullptr);
  const Bytes bytes = pattern(1 << 20);
  Bytes received;
  std::thread reader([&] { received = readExactly(master_.get(), bytes.size()); });
  const bool ok = writePortBytes(port->handle(), bytes.data(), bytes.size(),
                                 platform::PortWriteMode::Synchronous);
  reader.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes);
}

// A far end that stops reading: the write gives up at its time-out, not before, and drops what
// the line still holds, so the next write goes through. Without a time-out of its own the
// default one (the bytes' time on the line and 5 s) would end it too, later.
TEST_F(PtyTest, AWriteTheFarEndDoesNotTakeFailsAtItsTimeOutAndTheNextOneGoesThrough) {
  const auto port = open(115200, 200);
  ASSERT_NE(port, nullptr);
  const Bytes bytes = pattern(1 << 20);  // far more than a pseudo-terminal holds
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(writePortBytes(port->handle(), bytes.data(), bytes.size(),
                              platform::PortWriteMode::Synchronous));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
  const Bytes next = {'o', 'k', '\n'};
  EXPECT_TRUE(writePortBytes(port->handle(), next.data(), next.size(),
                             platform::PortWriteMode::Synchronous));
}

// The master side gone is a hang-up: the write fails at once. The time-out is an hour, so a
// write that waited for it would stop the suite instead of passing.
TEST_F(PtyTest, AWriteToAHungUpLineFailsAtOnce) {
  const auto port = open(9600, 3600 * 1000);
  ASSERT_NE(port, nullptr);
  master_.reset(-1);
  const Bytes bytes = pattern(64 * 1024);
  EXPECT_FALSE(writePortBytes(port->handle(), bytes.data(), bytes.size(),
                              platform::PortWriteMode::Synchronous));
  EXPECT_FALSE(
      writePortBytes(port->handle(), bytes.data(), 1, platform::PortWriteMode::Synchronous));
}

// A pseudo-terminal may have no modem lines; then the query fails and the word stays as it
// was, which reads as not ready. Where it has them, only the four status bits may be set.
TEST_F(PtyTest, ModemQueryFailsLeavingTheWordOrReadsStatusBits) {
  const auto port = open();
  ASSERT_NE(port, nullptr);
  const std::uint32_t before = 0x12345678;
  std::uint32_t word = before;
  if (queryModemStatus(port->handle(), word)) {
    EXPECT_EQ(word & ~(modemCts | modemDsr | modemRing | modemRlsd), 0u);
  } else {
    EXPECT_EQ(word, before);
  }
}

TEST_F(PtyTest, ClosingThePortClosesTheDescriptor) {
  int fd = -1;
  {
    const auto port = open();
    ASSERT_NE(port, nullptr);
    fd = static_cast<int>(port->handle());
    ASSERT_NE(fcntl(fd, F_GETFD), -1);
  }
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);
  EXPECT_EQ(errno, EBADF);
}

TEST_F(PtyTest, OpenFailuresSayWhy) {
  struct Case {
    std::string path;
    std::uint32_t baud;
    std::string error;
  };
  const std::string missing = "/nonexistent-pq207/ttyS9";
  const Case cases[] = {
      {missing, 9600, "cannot open " + missing + ": " + std::strerror(ENOENT)},
      {"/dev/null", 9600, "/dev/null is not a terminal: " + std::string(std::strerror(ENOTTY))},
      {slavePath_, 12345, "unsupported baud rate 12345"},
      {slavePath_, 0, "unsupported baud rate 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    std::string error;
    EXPECT_EQ(SerialDevice::open(c.path, SerialSettings{c.baud}, error), nullptr);
    EXPECT_EQ(error, c.error);
  }
}

TEST(DescriptorWrite, ContinuesAfterEagainWhileTheReaderDrainsSlowly) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
  Descriptor readEnd(fds[0]), writeEnd(fds[1]);
  ASSERT_EQ(fcntl(writeEnd.get(), F_SETFL, O_NONBLOCK), 0);
  ASSERT_GT(fcntl(writeEnd.get(), F_SETPIPE_SZ, 4096), 0);

  const Bytes bytes = pattern(256 * 1024);
  Bytes received;
  std::thread reader([&] {
    std::uint8_t chunk[1000];
    while (received.size() < bytes.size()) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      const ssize_t n = ::read(readEnd.get(), chunk, sizeof chunk);
      if (n <= 0) break;
      received.insert(received.end(), chunk, chunk + n);
    }
  });
  const bool ok = writePortBytes(writeEnd.get(), bytes.data(), bytes.size(),
                                 platform::PortWriteMode::Synchronous);
  writeEnd.reset(-1);  // so a short reader sees the end instead of waiting
  reader.join();
  EXPECT_TRUE(ok);
  EXPECT_EQ(received.size(), bytes.size());
  EXPECT_TRUE(received == bytes);
}

// Handle 0 means "no port"; it must not reach descriptor 0 even when that one takes writes.
TEST(DescriptorWrite, HandleZeroNeverReachesStandardInput) {
  int fds[2];
  ASSERT_EQ(pipe2(fds, O_CLOEXEC | O_NONBLOCK), 0);
  Descriptor readEnd(fds[0]), writeEnd(fds[1]);
  Descriptor savedInput(fcntl(0, F_DUPFD_CLOEXEC, 3));
  ASSERT_EQ(dup2(writeEnd.get(), 0), 0);
  const std::uint8_t byte = 0x0A;
  const bool written = writePortBytes(0, &byte, 1, platform::PortWriteMode::Synchronous);
  if (savedInput.get() >= 0) {
    dup2(savedInput.get(), 0);
  } else {
    ::close(0);
  }
  EXPECT_FALSE(written);
  std::uint8_t got = 0;
  EXPECT_EQ(::read(readEnd.get(), &got, 1), -1);  // nothing arrived
  EXPECT_EQ(errno, EAGAIN);
}

TEST(DescriptorWrite, ADescriptorThatRefusesWritesFails) {
  Descriptor readOnly(::open("/dev/null", O_RDONLY | O_CLOEXEC));
  ASSERT_GE(readOnly.get(), 0);
  const std::uint8_t byte = 0x0A;
  EXPECT_FALSE(writePortBytes(readOnly.get(), &byte, 1, platform::PortWriteMode::Synchronous));
  std::uint32_t word = 0x30;
  EXPECT_FALSE(queryModemStatus(readOnly.get(), word));  // no tty, no modem lines
  EXPECT_EQ(word, 0x30u);
}

// The rule of a write's deadline on a tty the platform opened, as the Windows build's comm
// time-outs have it: the port's own time-out, or the bytes' time on the line and 5 s.
TEST(TtyWriteTime, IsThePortsOwnOrTheLineTimeAndFiveSeconds) {
  struct Case {
    std::uint32_t baud;
    std::optional<std::uint32_t> timeoutMs;
    std::size_t size;
    std::uint64_t ms;
  };
  const Case cases[] = {
      {9600, std::nullopt, 0, 5000},    // an empty write still has the 5 s
      {9600, std::nullopt, 1, 5002},    // ten bits take 1.04 ms: rounded up
      {9600, std::nullopt, 960, 6000},  // a second's worth of bytes
      {115200, std::nullopt, 1, 5001},
      {1200, std::nullopt, 120, 6000},
      {4800, std::nullopt, 7, 5015},           // 14.6 ms rounded up once, not per byte
      {300, std::nullopt, 1 << 20, 34957534},  // a MiB at 300 baud: no overflow
      {9600, 200, 100000, 200},                // the port's own, however many bytes
      {9600, 0, 1, 0},                         // 0: at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.baud << " baud, " << c.size << " bytes");
    EXPECT_EQ(ttyWriteTimeMs(c.baud, c.timeoutMs, c.size), c.ms);
  }
}

}  // namespace
}  // namespace pq207test
