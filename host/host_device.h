#pragma once
// One configured printer device as the host keeps it: the DeviceRecord, its ByteStream, and
// the calls a host makes for it. The device ends its run (the exit entry point) when it goes away.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/driver_library.h"

namespace host {

template <class Ch>
struct PropertyGrid {
  platform::CStringArrayT<Ch> names;
  platform::CStringArrayT<Ch> values;
  platform::CTypedArray<std::uint8_t> flags;
};

template <class Ch>
class HostDevice {
 public:
  using Str = platform::CStringT<Ch>;

  explicit HostDevice(const DriverLibrary<Ch>& driver);
  ~HostDevice();
  HostDevice(const HostDevice&) = delete;
  HostDevice& operator=(const HostDevice&) = delete;

  DeviceRecord& record() { return record_; }
  ByteStream& stream() { return stream_; }
  const SvrEntryPoints<Ch>& svr() const { return driver_.svr(); }

  // What the host keeps with its project: the bytes written while storing, else all of them.
  std::vector<std::uint8_t> savedBytes() const;
  // A fresh stream holding `bytes`, as when the project is opened again.
  void restoreBytes(std::span<const std::uint8_t> bytes);

  void attachPort(platform::PortHandle handle, std::int32_t linkState = linkStateUp);

  PropertyGrid<Ch> getProperties();
  std::int32_t setProperties(const platform::CStringArrayT<Ch>& names,
                             const platform::CStringArrayT<Ch>& values);
  // Runs one command text and gives the channel value it left (element 0).
  double command(Str text);
  std::int32_t exitRun();

 private:
  const DriverLibrary<Ch>& driver_;
  ByteStream stream_;
  DeviceRecord record_;
};

extern template class HostDevice<char>;
extern template class HostDevice<char16_t>;

}  // namespace host
