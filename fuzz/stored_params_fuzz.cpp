// Stored parameter bytes of any length, as a host restores them with a project: the first
// parameter call loads them, the property grid shows them, and taking the grid as shown stores
// them again. Whatever was stored, what is shown then survives a save and a reload unchanged,
// and both driver builds show and store the same.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "driver_pair.h"
#include "host/host_device.h"
#include "host/host_text.h"

namespace {

using namespace fuzz;

struct Shown {
  std::vector<std::u16string> texts;
  std::vector<std::uint8_t> flags;
  bool operator==(const Shown&) const = default;
};

template <class Ch>
Shown show(host::HostDevice<Ch>& device, host::PropertyGrid<Ch>& grid) {
  grid = device.getProperties();
  Shown shown;
  for (const auto* column : {&grid.names, &grid.values}) {
    for (int i = 0; i < column->GetSize(); ++i) {
      shown.texts.push_back(host::fromDriverText<Ch>((*column)[i].view()));
    }
  }
  for (int i = 0; i < grid.flags.GetSize(); ++i) shown.flags.push_back(grid.flags[i]);
  return shown;
}

struct Saved {
  Shown shown;
  std::vector<std::uint8_t> bytes;
  bool operator==(const Saved&) const = default;
};

// Loads `stored`, takes the grid as shown, and saves.
template <class Ch>
Saved loadAndSave(std::span<const std::uint8_t> stored) {
  host::HostDevice<Ch> device(loadedDriver<Ch>());
  device.restoreBytes(stored);
  host::PropertyGrid<Ch> grid;
  Saved saved{show(device, grid), {}};
  device.setProperties(grid.names, grid.values);
  saved.bytes = device.savedBytes();
  return saved;
}

template <class Ch>
Saved checkedRoundTrip(std::span<const std::uint8_t> stored) {
  const Saved first = loadAndSave<Ch>(stored);
  require(first.bytes.size() == 16, "the parameters are stored as four 32-bit values");
  require(loadAndSave<Ch>(first.bytes) == first, "what is shown survives a save and a reload");
  return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> stored(data, size);
  require(checkedRoundTrip<char>(stored) == checkedRoundTrip<char16_t>(stored),
          "both builds load and store the same parameters");
  return 0;
}
