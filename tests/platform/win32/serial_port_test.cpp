// The shipped DLLs drive a real Windows COM port: run_on_pty.py links one to a pseudo-terminal
// and records what arrives on its far side.

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "far_end_stall.h"
#include "host/automation_object.h"
#include "platform/events.h"
#include "port_capture.h"
#include "support/command_fixture.h"
#include "support/shipped_driver.h"

namespace pq207test {
namespace {

constexpr int buffered = 0, unbuffered = 1, thermal = 2;

// Markers are numbered across the whole run, as all tests share one capture.
int markersSent = 0;

template <class Ch>
class SerialPortTest : public ::testing::Test {
 protected:
  using Str = platform::CStringT<Ch>;

  struct Sent {
    double channel;
    std::optional<Bytes> arrived;  // null when the marker behind the command never came
  };

  void SetUp() override {
    const char* capture = std::getenv("PQ207_TEST_PORT_CAPTURE");
    const char* stall = std::getenv("PQ207_TEST_PORT_STALL");
    ASSERT_TRUE(capture && stall) << "run this program through run_on_pty.py";
    ASSERT_NO_FATAL_FAILURE(openPort(std::nullopt));
    arrivals.emplace(capture);
    farEnd.emplace(stall);
    // Whatever an earlier test left on the line is not this test's.
    ASSERT_TRUE(sync().has_value());

    driver.emplace(Shipped<Ch>::file);
    device = std::make_unique<host::HostDevice<Ch>>(*driver);
    platform::IDispatch* object = &runtime;
    svr().setRunIDispatch(&object);
    device->attachPort(serial->handle(), linkStateUp);
    svr().initDevSet(&device->record());
  }
  // The port as a host of this driver opens it, with a write time-out of its own or the default.
  void openPort(std::optional<std::uint32_t> writeTimeoutMs) {
    const char* port = std::getenv("PQ207_TEST_COM_PORT");
    ASSERT_TRUE(port) << "run this program through run_on_pty.py";
    const bool overlapped = Shipped<Ch>::writeMode == platform::PortWriteMode::Overlapped;
    serial.reset();
    std::string error;
    serial = platform::SerialDevice::open(port, {9600, overlapped, writeTimeoutMs}, error);
    ASSERT_TRUE(serial) << error;
    if (device) device->attachPort(serial->handle(), linkStateUp);
  }
  void TearDown() override {
    if (!driver) return;
    platform::IDispatch* none = nullptr;
    svr().setRunIDispatch(&none);
  }

  const SvrEntryPoints<Ch>& svr() const { return driver->svr(); }
  static Str text(std::u16string_view t) { return host::toDriverText<Ch>(t); }

  void setParam(int index, const Str& value) {
    auto grid = device->getProperties();
    grid.values[index] = value;
    device->setProperties(grid.names, grid.values);
  }
  // The printer kind as the property grid offers it, in the driver's own words.
  void setKind(int kind) {
    auto name = device->getProperties().names[DeviceParams::deviceTypeIndex];
    platform::CStringArrayT<Ch> kinds;
    svr().enumPropertyValue(&device->record(), &name, &kinds);
    ASSERT_GT(kinds.GetSize(), kind);
    setParam(DeviceParams::deviceTypeIndex, kinds[kind]);
  }

  Sent run(std::u16string_view command) {
    const double channel = device->command(text(command));
    return {channel, sync()};
  }
  // Sends a marker of its own behind whatever was sent, and gives what came before it.
  std::optional<Bytes> sync() {
    const Bytes marker = bytes("\x02sync " + std::to_string(++markersSent) + "\x03");
    if (!platform::writePortBytes(serial->handle(), marker.data(), marker.size(),
                                  Shipped<Ch>::writeMode)) {
      return std::nullopt;
    }
    return arrivals->takeUntil(marker);
  }

  host::AutomationObject runtime;
  std::optional<host::DriverLibrary<Ch>> driver;
  std::unique_ptr<host::HostDevice<Ch>> device;
  std::unique_ptr<platform::SerialDevice> serial;
  std::optional<PortCapture> arrivals;
  std::optional<FarEndStall> farEnd;
};
TYPED_TEST_SUITE(SerialPortTest, Flavours, FlavourNames);

TYPED_TEST(SerialPortTest, BufferedPrintersGetTheTextAtOnce) {
  this->runtime.setText(u"Alarm", u"泵\\n停");
  // More than the pseudo-terminal buffers at once: the narrow build's overlapped WriteFile of it
  // returns pending, and the driver must wait for it to finish.
  constexpr std::size_t longSize = 200000;
  this->runtime.setText(u"Long", std::u16string(longSize, u'x'));
  struct Case {
    int kind;
    std::u16string_view command;
    Bytes expected;
  };
  const Case cases[] = {
      {buffered, u"PRINT(Hello\\n)", bytes("Hello\n")},
      {thermal, u"PRINT(a\\tb\\r\\n)", bytes("a\tb\r\n")},
      {buffered, u"PRINT(打印机)", {0xB4, 0xF2, 0xD3, 0xA1, 0xBB, 0xFA}},
      {thermal, u"PRINT(Alarm)", {0xB1, 0xC3, '\n', 0xCD, 0xA3}},
      {buffered, u"PRINT(Long)", Bytes(longSize, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.begin(), c.command.end()));
    this->setKind(c.kind);
    const auto sent = this->run(c.command);
    EXPECT_EQ(sent.channel, 0.0);
    EXPECT_EQ(sent.arrived, c.expected);
  }
}

TYPED_TEST(SerialPortTest, SetSendsControlNamesAndByteValues) {
  this->runtime.setInteger(u"Minus", -1);
  struct Case {
    int kind;
    std::u16string_view control;  // value of the text object Ctl
    std::u16string_view command;
    Bytes expected;
  };
  const Case cases[] = {
      {buffered, u"ESC@", u"SET(Ctl)", {0x1B, 0x40}},
      {thermal, u"GS!", u"SET(Ctl,17,19)", {0x1D, 0x21, 0x11, 0x13}},
      {buffered, u"ESCkNUL", u"SET(Ctl)", {0x1B, 0x6B, 0x00}},
      {thermal, u"CRLF", u"SET(Ctl,Minus)", {0x0D, 0x0A, 0xFF}},
      {buffered, u"打印ESC@", u"SET(Ctl)", {0xB4, 0xF2, 0xD3, 0xA1, 0x1B, 0x40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command.begin(), c.command.end()) + " with " +
                 std::to_string(c.control.size()) + " control units");
    this->setKind(c.kind);
    this->runtime.setText(u"Ctl", std::u16string(c.control));
    const auto sent = this->run(c.command);
    EXPECT_EQ(sent.channel, 0.0);
    EXPECT_EQ(sent.arrived, c.expected);
  }
}

// A pseudo-terminal has no modem lines: the status query fails, so a printer without a buffer
// never reads as ready and nothing is sent to it.
TYPED_TEST(SerialPortTest, UnbufferedPrinterWithoutModemLinesIsNeverReady) {
  std::uint32_t word = 0;
  ASSERT_FALSE(platform::queryModemStatus(this->serial->handle(), word));
  this->setKind(unbuffered);
  this->setParam(DeviceParams::printerTimeoutSIndex, this->text(u"1"));
  this->runtime.setText(u"Ctl", u"ESC@");
  for (std::u16string_view command : {u"PRINT(Hello\\n)", u"SET(Ctl)"}) {
    SCOPED_TRACE(std::string(command.begin(), command.end()));
    const auto sent = this->run(command);
    EXPECT_EQ(sent.channel, 1.0);
    EXPECT_EQ(sent.arrived, Bytes{});
  }
}

// The bytes that arrived, in runs of one byte each: what is left of writes that gave up.
std::vector<std::pair<std::uint8_t, std::size_t>> runsOf(const Bytes& arrived) {
  std::vector<std::pair<std::uint8_t, std::size_t>> runs;
  for (const std::uint8_t byte : arrived) {
    if (runs.empty() || runs.back().first != byte) runs.emplace_back(byte, 0);
    ++runs.back().second;
  }
  return runs;
}

// A printer that stops taking bytes: a write to it fails once the port's write time-out has run
// out, and so do the driver's commands behind it; what the line still held is dropped, and once
// the printer reads again the next command goes through. Each write is far more than the line
// holds, and of a byte of its own, so what is left of it can be told apart.
TYPED_TEST(SerialPortTest, WritesTheFarEndDoesNotTakeFailAtThePortsTimeOut) {
  constexpr std::uint32_t timeoutMs = 300;
  constexpr std::size_t longSize = 200000;
  ASSERT_NO_FATAL_FAILURE(this->openPort(timeoutMs));
  this->setKind(buffered);
  this->runtime.setText(u"Long", std::u16string(longSize, u'y'));
  this->runtime.setText(u"Ctl", std::u16string(longSize, u'z'));
  const Bytes own(longSize, 'x');
  // Only the port's own write reaches this observer: the shipped drivers have a platform of
  // their own.
  std::string ownError;
  platform::setEventObserver([&](const platform::PlatformEvent& event) {
    if (event.kind == platform::EventKind::Write && !event.ok) ownError = event.error;
  });
  struct Step {
    std::uint8_t byte;
    std::function<bool()> failed;
  };
  const Step steps[] = {
      {'x',
       [&] {
         return !platform::writePortBytes(this->serial->handle(), own.data(), own.size(),
                                          Shipped<TypeParam>::writeMode);
       }},
      {'y', [&] { return this->device->command(this->text(u"PRINT(Long)")) == 1.0; }},
      {'z', [&] { return this->device->command(this->text(u"SET(Ctl)")) == 1.0; }},
  };
  ASSERT_TRUE(this->farEnd->stall());
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("the write of ") + char(step.byte));
    HangGuard guard(*this->farEnd, std::chrono::milliseconds(10 * timeoutMs));
    const bool failed = step.failed();
    ASSERT_FALSE(guard.stop()) << "the write was still waiting at ten times its time-out";
    EXPECT_TRUE(failed);
  }
  platform::setEventObserver({});
  std::size_t taken = 0;
  ASSERT_EQ(std::sscanf(ownError.c_str(), "the port took %zu of", &taken), 1) << ownError;
  EXPECT_NE(ownError.find(" of 200000 bytes within its write time-out"), std::string::npos)
      << ownError;

  ASSERT_TRUE(this->farEnd->resume());
  const auto sent = this->run(u"PRINT(ok\\n)");
  EXPECT_EQ(sent.channel, 0.0);
  ASSERT_TRUE(sent.arrived.has_value());
  const Bytes ok = bytes("ok\n");
  ASSERT_GE(sent.arrived->size(), ok.size());
  const auto tail = sent.arrived->end() - static_cast<std::ptrdiff_t>(ok.size());
  EXPECT_TRUE(std::equal(ok.begin(), ok.end(), tail));
  std::size_t step = 0;
  for (const auto& [byte, count] : runsOf(Bytes(sent.arrived->begin(), tail))) {
    while (step < std::size(steps) && steps[step].byte != byte) ++step;
    ASSERT_LT(step, std::size(steps)) << "byte " << int{byte} << " out of place";
    EXPECT_LT(count, byte == 'x' ? taken : longSize)
        << char(byte) << ": what the line held when the write gave up was not dropped";
  }
}

// The port carries its write time-out, as the host opened it: its own, the shortest there is for
// 0 (both write fields 0 would mean none), or by default the bytes' time at the baud rate, in
// whole milliseconds a byte, and 5 s. Reads return at once with what has come.
TEST(SerialPortTimeouts, TheWriteTimeOutIsThePorts) {
  const char* port = std::getenv("PQ207_TEST_COM_PORT");
  ASSERT_TRUE(port) << "run this program through run_on_pty.py";
  struct Case {
    std::uint32_t baud;
    std::optional<std::uint32_t> writeTimeoutMs;
    DWORD multiplier;
    DWORD constant;
  };
  const Case cases[] = {
      {9600, std::nullopt, 2, 5000},
      {115200, std::nullopt, 1, 5000},
      {1200, std::nullopt, 9, 5000},
      {9600, 200, 0, 200},
      {9600, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.baud);
    std::string error;
    const auto serial = platform::SerialDevice::open(port, {c.baud, true, c.writeTimeoutMs}, error);
    ASSERT_TRUE(serial) << error;
    COMMTIMEOUTS timeouts{};
    ASSERT_TRUE(GetCommTimeouts(reinterpret_cast<HANDLE>(serial->handle()), &timeouts));
    EXPECT_EQ(timeouts.WriteTotalTimeoutMultiplier, c.multiplier);
    EXPECT_EQ(timeouts.WriteTotalTimeoutConstant, c.constant);
    EXPECT_EQ(timeouts.ReadIntervalTimeout, MAXDWORD);
    EXPECT_EQ(timeouts.ReadTotalTimeoutMultiplier, 0u);
    EXPECT_EQ(timeouts.ReadTotalTimeoutConstant, 0u);
  }
}

}  // namespace
}  // namespace pq207test
