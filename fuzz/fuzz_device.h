#pragma once
// One device of one driver build as a host runs it: its stored parameters restored, a virtual
// port attached, the run-time object installed, the virtual clock started at 0. Everything is
// undone when it goes away, so each run starts alike.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "driver_pair.h"
#include "host/automation_object.h"
#include "host/host_device.h"
#include "platform/clock.h"
#include "platform/serial.h"

namespace fuzz {

struct PortSetup {
  // Modem-status words read in turn, the last repeating; empty: every query fails.
  std::vector<std::uint32_t> modemWords{platform::modemCts};
  std::size_t failWritesFrom = SIZE_MAX;
  std::int32_t linkState = linkStateUp;
};

template <class Ch>
class FuzzDevice {
 public:
  FuzzDevice(const PortSetup& setup, const std::vector<std::uint8_t>& storedBytes,
             host::AutomationObject& runtime)
      : clock_(0, false),
        port_(attach(setup)),
        runtime_(runtime),
        device_(std::make_unique<host::HostDevice<Ch>>(loadedDriver<Ch>())) {
    platform::IDispatch* object = &runtime_;
    svr().setRunIDispatch(&object);
    device_->restoreBytes(storedBytes);
    device_->attachPort(port_->handle(), setup.linkState);
    svr().initDevSet(&device_->record());
  }
  ~FuzzDevice() {
    device_.reset();
    platform::IDispatch* none = nullptr;
    svr().setRunIDispatch(&none);
    // The driver borrows the object for the call; it keeps no reference of its own.
    require(runtime_.addRefCalls() == runtime_.releaseCalls(), "AddRef and Release balance");
  }
  FuzzDevice(const FuzzDevice&) = delete;
  FuzzDevice& operator=(const FuzzDevice&) = delete;

  host::HostDevice<Ch>& host() { return *device_; }
  const SvrEntryPoints<Ch>& svr() const { return loadedDriver<Ch>().svr(); }
  double command(std::string_view bytes) { return device_->command(driverText<Ch>(bytes)); }

 private:
  static std::unique_ptr<platform::VirtualPort> attach(const PortSetup& setup) {
    platform::VirtualPortConfig config;
    config.modemWords = setup.modemWords;
    config.failWritesFrom = setup.failWritesFrom;
    config.recordBytes = false;
    config.keepRecord = false;
    return platform::attachVirtualPort(std::move(config));
  }

  platform::VirtualClockScope clock_;
  std::unique_ptr<platform::VirtualPort> port_;
  host::AutomationObject& runtime_;
  std::unique_ptr<host::HostDevice<Ch>> device_;
};

}  // namespace fuzz
