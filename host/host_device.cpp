#include "host/host_device.h"

namespace host {

template <class Ch>
HostDevice<Ch>::HostDevice(const DriverLibrary<Ch>& driver) : driver_(driver) {
  record_.paramBytes = &stream_;
}

template <class Ch>
HostDevice<Ch>::~HostDevice() {
  exitRun();
}

template <class Ch>
std::vector<std::uint8_t> HostDevice<Ch>::savedBytes() const {
  const std::uint8_t* data = stream_.bytes.GetData();
  const std::int32_t size = stream_.bytes.GetSize();
  const std::int32_t kept =
      stream_.storing && stream_.cursor >= 0 && stream_.cursor < size ? stream_.cursor : size;
  return {data, data + kept};
}

template <class Ch>
void HostDevice<Ch>::restoreBytes(std::span<const std::uint8_t> bytes) {
  stream_ = ByteStream{};
  stream_.bytes.SetSize(static_cast<int>(bytes.size()));
  for (std::size_t i = 0; i < bytes.size(); ++i) stream_.bytes[static_cast<int>(i)] = bytes[i];
}

template <class Ch>
void HostDevice<Ch>::attachPort(platform::PortHandle handle, std::int32_t linkState) {
  record_.portHandle = handle;
  record_.linkState = linkState;
}

template <class Ch>
PropertyGrid<Ch> HostDevice<Ch>::getProperties() {
  PropertyGrid<Ch> grid;
  svr().getProperty(&record_, &grid.names, &grid.values, &grid.flags);
  return grid;
}

template <class Ch>
std::int32_t HostDevice<Ch>::setProperties(const platform::CStringArrayT<Ch>& names,
                                           const platform::CStringArrayT<Ch>& values) {
  // The entry point takes non-const arrays, as the host passes its own.
  auto n = names;
  auto v = values;
  return svr().setProperty(&record_, &n, &v);
}

template <class Ch>
double HostDevice<Ch>::command(Str text) {
  platform::CDoubleArray channel;
  channel.SetSize(1);
  svr().devIOCtrl(&record_, &text, &channel, nullptr);
  return channel[0];
}

template <class Ch>
std::int32_t HostDevice<Ch>::exitRun() {
  return svr().exitDevRun(&record_);
}

template class HostDevice<char>;
template class HostDevice<char16_t>;

}  // namespace host
