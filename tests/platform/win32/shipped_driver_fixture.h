#pragma once
// A device of a shipped driver library (PQ207.dll, PQ207E.dll: their own platform inside, so
// they print the real desktop and write to real handles), its port a file, and SAVESCREEN of a
// rectangle of the desktop into a snapshot file.

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "device/constants.h"
#include "host/automation_object.h"
#include "port_file.h"
#include "support/driver_fixture.h"
#include "support/shipped_driver.h"

namespace windowsscreen {

using Bytes = std::vector<std::uint8_t>;

// The desktop's depth the test must find (run_on_display.sh sets it); empty when unset.
std::optional<int> requiredScreenBits();

// The bytes of `lines` one after another, as a port file holds them.
Bytes joined(const std::vector<Bytes>& lines);

// A whole file; empty when it cannot be read.
std::optional<Bytes> readFile(const std::filesystem::path& path);

template <class Ch>
class ShippedDriverTest : public ::testing::Test {
 protected:
  ShippedDriverTest() : snapshotPath(newSnapshotPath()) {
    EXPECT_TRUE(port.isOpen());
    platform::IDispatch* object = &runtime;
    svr().setRunIDispatch(&object);
    device.attachPort(port.handle(), linkStateUp);
    svr().initDevSet(&device.record());
    // A buffered printer: the columns go out at once, with no ready wait on the port.
    setParam(DeviceParams::deviceTypeIndex,
             pq207::literal::printerKindTexts[static_cast<int>(PrinterKind::DotMatrixBuffered)]);
  }
  ~ShippedDriverTest() override {
    platform::IDispatch* none = nullptr;
    svr().setRunIDispatch(&none);
    std::error_code ignored;
    std::filesystem::remove(snapshotPath, ignored);
  }

  const SvrEntryPoints<Ch>& svr() const { return driver.svr(); }
  void setParam(int index, std::u16string_view value) {
    auto grid = device.getProperties();
    grid.values[index] = host::toDriverText<Ch>(value);
    device.setProperties(grid.names, grid.values);
  }
  // SAVESCREEN(snapshot,left,top,right,bottom): the channel value it leaves.
  double saveScreen(const RECT& rect) {
    const auto number = [](LONG value) {
      const std::string digits = std::to_string(value);
      return std::u16string(digits.begin(), digits.end());
    };
    return device.command(host::toDriverText<Ch>(
        u"SAVESCREEN(" + snapshotPath.u16string() + u"," + number(rect.left) + u"," +
        number(rect.top) + u"," + number(rect.right) + u"," + number(rect.bottom) + u")"));
  }
  std::optional<Bytes> snapshot() const { return readFile(snapshotPath); }

  host::DriverLibrary<Ch> driver{pq207test::Shipped<Ch>::file};
  host::AutomationObject runtime;
  PortFile port;
  host::HostDevice<Ch> device{driver};
  std::filesystem::path snapshotPath;

 private:
  static std::filesystem::path newSnapshotPath() {
    return std::filesystem::temp_directory_path() /
           ("pq207-snapshot-" + std::to_string(GetCurrentProcessId()) + ".bmp");
  }
};

}  // namespace windowsscreen
