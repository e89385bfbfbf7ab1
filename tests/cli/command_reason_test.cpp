// What the host says when what it saw gives several causes, or none.

#include "cli/command_reason.h"

#include <gtest/gtest.h>

#include "cli/command_warning.h"
#include "commands/control_names.h"

namespace {

using cli::CommandEvents;
using cli::CommandFacts;
using platform::EventKind;
using platform::PlatformEvent;

CommandFacts facts(std::string_view text, const CommandEvents& events) {
  return {text,        true,
          2,           true,
          "30",        24,
          16,          {},
          {},          events,
          true,        "the virtual port",
          240,         [](std::string_view) -> const host::DataObject* { return nullptr; },
          std::nullopt};
}

TEST(CommandReason, AFailureWithNothingObservedSaysSo) {
  const CommandEvents none;
  EXPECT_EQ(cli::explainCommand(facts("PRINT(x)", none)).why,
            "the driver reported failure; nothing the host observed explains it");
  // Success with nothing doubtful: nothing to say.
  CommandFacts fine = facts("PRINT(x)", none);
  fine.failed = false;
  const cli::CommandRemark remark = cli::explainCommand(fine);
  EXPECT_TRUE(remark.why.empty() && remark.warning.empty());
}

TEST(CommandReason, EveryObservedFaultIsNamedInTheOrderItHappened) {
  CommandEvents events;
  const std::uint8_t bytes[] = {0x1B, 0x27, 0x00, 0x0D};
  PlatformEvent write{EventKind::Write, 0};
  write.data = bytes;
  write.size = sizeof bytes;
  write.ok = false;
  write.error = "Input/output error";
  events.see(write);
  PlatformEvent create{EventKind::File, 0};
  create.path = u"快照.bmp";
  create.ok = false;
  create.error = "Permission denied";
  events.see(create);
  // Link down too: the faults seen come first and are enough.
  CommandFacts seen = facts("SAVESCREEN(快照.bmp)", events);
  seen.linkState = 0;
  EXPECT_EQ(cli::explainCommand(seen).why,
            "the port write of 4 bytes failed: Input/output error; file \"快照.bmp\" not created: "
            "Permission denied");
}

TEST(CommandReason, AReadyWaitEndsAtTheNextWrite) {
  CommandEvents events;
  PlatformEvent query{EventKind::ModemQuery, 100};
  query.status = 0x30;
  events.see(query);
  PlatformEvent write{EventKind::Write, 200};
  events.see(write);
  query.timeMs = 700;
  query.ok = false;
  events.see(query);
  query.timeMs = 1700;
  events.see(query);
  EXPECT_EQ(cli::explainCommand(facts("PRINT(a)", events)).why,
            "printer not ready: the modem status could not be read through 1.0 s of waiting (2 "
            "reads); printerTimeoutS is 30");
}

// The host names SET's control names from its own list: the driver's, in the driver's order.
TEST(CommandWarning, KnowsTheControlNamesOfTheDriver) {
  const auto hosts = cli::setControlNames();
  ASSERT_EQ(hosts.size(), pq207::controlNames.size());
  for (std::size_t i = 0; i < hosts.size(); ++i) {
    EXPECT_EQ(hosts[i].name, pq207::controlNames[i].name);
    EXPECT_EQ(hosts[i].code, pq207::controlNames[i].code);
  }
}

}  // namespace
