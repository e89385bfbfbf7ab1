// Command texts and data-object values from the fuzzer, run as the host runs them: the first
// byte picks the printer kind and the modem behaviour, the rest up to a 0xFF byte is the
// command text, what follows is the value of the text object "T". No screen is attached, so a
// SAVESCREEN ends before it could write a file.

#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/dispatch.h"
#include "driver/device_params_ops.h"
#include "driver/module.h"
#include "host/automation_object.h"
#include "platform/clock.h"
#include "platform/code_page.h"
#include "platform/screen.h"
#include "platform/serial.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  platform::VirtualClockScope clock;
  platform::useNoScreen();
  const std::uint8_t control = data[0];
  const std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::size_t split = rest.find('\xFF');
  const std::string command = rest.substr(0, split);
  const std::string value = split == std::string::npos ? "" : rest.substr(split + 1);

  host::AutomationObject runtime;
  runtime.setText(u"T", platform::cp936ToUtf16(value));
  runtime.setInteger(u"I", static_cast<std::int32_t>(control) - 128);
  runtime.setReal(u"R", control * 1e6);
  pq207::setHostRuntime(&runtime);

  platform::VirtualPortConfig config;
  config.modemWords = {control & 0x10u ? 0x10u : 0x30u};
  config.recordBytes = false;
  const auto port = platform::attachVirtualPort(config);

  ByteStream stream;
  DeviceRecord record;
  record.paramBytes = &stream;
  record.linkState = control & 0x20 ? 2 : 1;
  record.portHandle = port->handle();
  pq207::ensureParams(record);
  record.params->values[DeviceParams::deviceTypeIndex] = control % 4;
  record.params->values[DeviceParams::printerTimeoutSIndex] = (control >> 6) - 1;

  (void)pq207::runDeviceCommand(record, pq207::CString(command));

  pq207::releaseParams(record);
  pq207::setHostRuntime(nullptr);
  return 0;
}
