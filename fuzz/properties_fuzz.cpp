// Property names and values through SvrSetProperty, SvrGetProperty and SvrEnumPropertyValue of
// both driver builds, on a device with default parameters, between the device's other calls.
// The input is a list of calls, each one byte (its value modulo 4) and then its texts, cut at
// 0xFF bytes:
//   0 set:    a count byte (modulo 8), a mask byte, then for each position its name (unless the
//             mask's bit says "the driver's own name") and its value;
//   1 get:    nothing;
//   2 enum:   a mask byte (bit 0: the driver's own name of position 1 to 4, picked by bits 1-2),
//             else a name;
//   3 others: every other entry point, a mask byte saying which arguments are null pointers,
//             and a byte for the platform index and the size of the channel array (the command
//             text is empty: no port is attached); the run ends (SvrExitDevRun), so the next
//             call loads the parameters again.
// What each build answers and stores must agree whenever both see the same texts; only the
// identity query answers differently by design, and is not compared.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "driver_pair.h"
#include "host/host_device.h"
#include "host/host_text.h"
#include "input_reader.h"

namespace {

using namespace fuzz;

// What a build said, in UTF-16, call by call.
struct Answers {
  std::vector<std::u16string> texts;
  std::vector<std::int32_t> results;
  std::vector<std::uint8_t> stored;  // after each call
  bool operator==(const Answers&) const = default;
};

template <class Ch>
class PropertyCalls {
 public:
  explicit PropertyCalls(InputReader in)
      : in_(in), device_(loadedDriver<Ch>()), ownNames_(device_.getProperties().names) {}

  Answers run() {
    while (!in_.empty()) {
      switch (in_.byte() % 4) {
        case 0:
          set();
          break;
        case 1:
          get();
          break;
        case 2:
          enumerate();
          break;
        default:
          others();
          break;
      }
      // Every call leaves the four parameters stored, nothing else.
      const std::vector<std::uint8_t> stored = device_.savedBytes();
      require(stored.size() == 16, "the stored parameters are four 32-bit values");
      answers_.stored.insert(answers_.stored.end(), stored.begin(), stored.end());
    }
    return answers_;
  }

  bool sawSameTexts() const { return sameTexts_; }

 private:
  using Str = platform::CStringT<Ch>;

  Str text() {
    const std::string_view bytes = in_.text();
    sameTexts_ = sameTexts_ && sameTextInBothBuilds(bytes);
    return driverText<Ch>(bytes);
  }
  Str ownName(int position) const { return ownNames_[position % std::max(ownNames_.GetSize(), 1)]; }
  void note(const Str& t) { answers_.texts.push_back(host::fromDriverText<Ch>(t.view())); }

  void set() {
    const int count = in_.byte() % 8;
    const std::uint8_t own = in_.byte();
    platform::CStringArrayT<Ch> names, values;
    for (int i = 0; i < count; ++i) {
      names.Add(own >> i & 1 ? ownName(i) : text());
      values.Add(text());
    }
    answers_.results.push_back(device_.setProperties(names, values));
  }

  void get() {
    const auto grid = device_.getProperties();
    for (int i = 0; i < grid.names.GetSize(); ++i) note(grid.names[i]);
    for (int i = 0; i < grid.values.GetSize(); ++i) note(grid.values[i]);
    for (int i = 0; i < grid.flags.GetSize(); ++i) answers_.results.push_back(grid.flags[i]);
  }

  void enumerate() {
    const std::uint8_t how = in_.byte();
    Str name = how & 1 ? ownName(how >> 1 & 3) : text();
    platform::CStringArrayT<Ch> texts;
    answers_.results.push_back(device_.svr().enumPropertyValue(&device_.record(), &name, &texts));
    for (int i = 0; i < texts.GetSize(); ++i) note(texts[i]);
  }

  void others() {
    const std::uint8_t nulls = in_.byte();
    const auto sizes = static_cast<std::int8_t>(in_.byte());
    const auto unlessNull = [nulls](int bit, auto* p) { return nulls >> bit & 1 ? nullptr : p; };
    const SvrEntryPoints<Ch>& svr = device_.svr();
    DeviceRecord* record = unlessNull(0, &device_.record());

    Str category, fileName, helpName;
    std::int32_t flag1 = 0, flag2 = 0, topic = 0;
    svr.getDevInfo(unlessNull(1, &category), unlessNull(2, &flag1), unlessNull(3, &flag2), sizes,
                   unlessNull(4, &fileName));
    answers_.results.push_back(svr.doHelp(unlessNull(1, &helpName), unlessNull(2, &topic)));
    note(helpName);
    answers_.results.push_back(topic);

    platform::IDispatch* noObject = nullptr;
    answers_.results.push_back(svr.setSetIDispatch(unlessNull(5, &noObject)));
    platform::CStringArrayT<Ch> channels;
    platform::CInt32Array kinds;
    answers_.results.push_back(
        svr.getChannel(record, unlessNull(5, &channels), unlessNull(6, &kinds)));
    for (int i = 0; i < channels.GetSize(); ++i) note(channels[i]);
    for (int i = 0; i < kinds.GetSize(); ++i) answers_.results.push_back(kinds[i]);

    platform::CDoubleArray values;
    values.SetSize(sizes & 3);
    // No port is attached here: the command text runs nothing.
    Str noCommand = driverText<Ch>("");
    answers_.results.push_back(
        svr.collectDevData(record, nullptr, unlessNull(6, &values), nullptr));
    answers_.results.push_back(
        svr.devIOCtrl(record, unlessNull(7, &noCommand), unlessNull(6, &values), nullptr));
    for (int i = 0; i < values.GetSize(); ++i) answers_.results.push_back(values[i] != 0.0);

    std::uint8_t changed = 0;
    answers_.results.push_back(svr.editProperties(nullptr, unlessNull(1, &changed), nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr));
    answers_.results.push_back(svr.editProperty(nullptr, unlessNull(2, &changed)));
    answers_.results.push_back(svr.editCustomProperty(nullptr));
    answers_.results.push_back(changed);
    answers_.results.push_back(svr.initDevRun(nullptr));
    answers_.results.push_back(svr.exitDevRun(record));
  }

  InputReader in_;
  host::HostDevice<Ch> device_;
  platform::CStringArrayT<Ch> ownNames_;
  Answers answers_;
  bool sameTexts_ = true;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PropertyCalls<char> narrow(InputReader(data, size));
  PropertyCalls<char16_t> wide(InputReader(data, size));
  const Answers narrowAnswers = narrow.run();
  const Answers wideAnswers = wide.run();
  if (narrow.sawSameTexts()) {
    require(narrowAnswers == wideAnswers, "both builds take and show the same properties");
  }
  return 0;
}
