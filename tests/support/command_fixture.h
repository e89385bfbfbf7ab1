#pragma once
// A device on a recording virtual port, the virtual clock, and a run-time object with data
// objects: what a command sends, and when, is seen exactly.

#include "host/automation_object.h"
#include "platform/clock.h"
#include "platform/serial.h"
#include "support/driver_fixture.h"

namespace pq207test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

template <class Ch>
class CommandTest : public DriverTest<Ch> {
 protected:
  CommandTest() : device(this->newDevice()), port(platform::attachVirtualPort()) {
    platform::IDispatch* object = &runtime;
    this->svr().setRunIDispatch(&object);
    device->attachPort(port->handle());
    this->svr().initDevSet(&device->record());
  }
  ~CommandTest() override {
    platform::IDispatch* none = nullptr;
    this->svr().setRunIDispatch(&none);
    EXPECT_EQ(runtime.addRefCalls(), 0u);
    EXPECT_EQ(runtime.releaseCalls(), 0u);
  }

  // Sets parameter `index` as the property grid does.
  void setParam(int index, std::u16string_view value) {
    auto grid = device->getProperties();
    grid.values[index] = this->text(value);
    device->setProperties(grid.names, grid.values);
  }
  void setKind(int kind) {
    static constexpr std::u16string_view kinds[] = {u"0 - 针式(有缓冲)", u"1 - 针式(无缓冲)",
                                                    u"2 - 热敏(行点数大于255)"};
    setParam(0, kinds[kind]);
  }
  double run(std::u16string_view command) {
    platform::clearSleepRecord();
    port->clearRecord();
    return device->command(this->text(command));
  }
  std::vector<Bytes> writes() const {
    std::vector<Bytes> all;
    for (const auto& w : port->writes()) all.push_back(w.bytes);
    return all;
  }
  std::vector<std::uint32_t> sleeps() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : platform::sleepRecord()) all.push_back(s.ms);
    return all;
  }

  platform::VirtualClockScope clock;
  host::AutomationObject runtime;
  std::unique_ptr<host::HostDevice<Ch>> device;
  std::unique_ptr<platform::VirtualPort> port;
};

}  // namespace pq207test
