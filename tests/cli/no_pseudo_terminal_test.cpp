// Windows has no pseudo-terminal for the virtual printer to listen on: the host says so and
// what to give instead.

#include "cli_fixture.h"

namespace pq207test {
namespace {

TEST_F(CliTest, PrinterWithoutInputSaysItNeedsAPseudoTerminal) {
  const ProcessOutcome o = host({"printer", "--paper", "p.png"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output,
            "pq207-host: printer without --input needs a POSIX pseudo-terminal, which Windows does "
            "not have: give it --input FILE, or - for standard input\n");
  EXPECT_FALSE(fs::exists(dir / "p.png"));
}

}  // namespace
}  // namespace pq207test
