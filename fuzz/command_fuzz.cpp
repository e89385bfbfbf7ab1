// Command texts through SvrDevIOCtrl of both driver builds, with a text, an integer and a real
// data object, on a virtual port under the virtual clock. Input: three set-up bytes, the
// integer (4 bytes) and the real (8 bytes, least significant first), then the command text, a
// 0xFF byte and the value of the text object "T". No screen is shown, so SAVESCREEN captures
// nothing. When both builds see the same texts they must do the same: the same pauses, queries
// and port bytes at the same times, and the same channel value.
//
// Set-up byte 0: bits 0-1 the stored printer kind (0, 1, 2, or 7, which acts as 0); bits 2-3
// the printer time-out (-1 to 2 s); bit 4 the link down; bit 5 every modem query failing;
// bits 6-7 the run-time object behaving, failing its lookups, failing its calls, or answering
// in the type of byte 2's high nibble. Byte 1: four modem words, two bits each. Byte 2: low
// nibble the first port write that fails (15: none).

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "event_trace.h"
#include "fuzz_device.h"
#include "input_reader.h"
#include "platform/code_page.h"

namespace {

using namespace fuzz;

struct CommandInput {
  PortSetup port;
  std::vector<std::uint8_t> storedBytes;
  std::uint8_t runtimeMode = 0;
  platform::VARTYPE answerType = platform::VT_EMPTY;
  std::int32_t integer = 0;
  double real = 0;
  std::string_view command;
  std::string_view text;
};

CommandInput readInput(InputReader& in) {
  static constexpr std::int32_t kinds[] = {0, 1, 2, 7};
  static constexpr std::uint32_t words[] = {platform::modemCts,
                                            platform::modemCts | platform::modemDsr, 0,
                                            platform::modemCts | platform::modemRlsd};
  static constexpr platform::VARTYPE answerTypes[] = {
      platform::VT_EMPTY, platform::VT_I4, platform::VT_R4, platform::VT_R8, platform::VT_BSTR};
  CommandInput c;
  const std::uint8_t setup = in.byte();
  const std::uint8_t modem = in.byte();
  const std::uint8_t failures = in.byte();
  const std::int32_t params[4] = {kinds[setup & 3], 100, ((setup >> 2) & 3) - 1, 10};
  c.storedBytes = storedParams(params);
  c.port.linkState = setup & 0x10 ? 1 : linkStateUp;
  c.port.modemWords.clear();
  if (!(setup & 0x20)) {
    for (int shift = 0; shift < 8; shift += 2)
      c.port.modemWords.push_back(words[(modem >> shift) & 3]);
  }
  if ((failures & 0x0F) != 0x0F) c.port.failWritesFrom = failures & 0x0F;
  c.runtimeMode = setup >> 6;
  c.answerType = answerTypes[(failures >> 4) % std::size(answerTypes)];
  c.integer = in.value<std::int32_t>();
  c.real = in.value<double>();
  c.command = in.text();
  c.text = in.text();
  return c;
}

struct Outcome {
  double channel;
  std::vector<TracedEvent> events;
  bool operator==(const Outcome&) const = default;
};

template <class Ch>
Outcome run(const CommandInput& c) {
  host::AutomationObject runtime;
  runtime.setText(u"T", platform::cp936ToUtf16(c.text));
  runtime.setInteger(u"I", c.integer);
  runtime.setReal(u"R", c.real);
  runtime.setFailLookups(c.runtimeMode == 1);
  runtime.setFailInvocations(c.runtimeMode == 2);
  if (c.runtimeMode == 3) runtime.setAnswerType(c.answerType);

  FuzzDevice<Ch> device(c.port, c.storedBytes, runtime);
  EventTrace trace;
  const double channel = device.command(c.command);
  return {channel, trace.events()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  InputReader in(data, size);
  const CommandInput c = readInput(in);
  const Outcome narrow = run<char>(c);
  const Outcome wide = run<char16_t>(c);
  if (sameTextInBothBuilds(c.command) && sameTextInBothBuilds(c.text)) {
    require(narrow == wide, "both builds run the same command alike");
  }
  return 0;
}
