// Windows has no pseudo-terminal for the virtual printer to listen on: the host says so and
// what to give instead; a COM port that is not there is named in the failure.

#include "cli_fixture.h"

namespace pq207test {
namespace {

TEST_F(CliTest, PrinterWithoutInputOrPortSaysItNeedsAPseudoTerminal) {
  const ProcessOutcome o = host({"printer", "--paper", "p.png"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output,
            "pq207-host: printer without --input needs a POSIX pseudo-terminal, which Windows does "
            "not have: give it --com PORT for a COM port, or --input FILE (- for standard "
            "input)\n");
  EXPECT_FALSE(fs::exists(dir / "p.png"));
}

TEST_F(CliTest, PrinterOnAComPortThatIsNotThereFails) {
  const ProcessOutcome o = host({"printer", "--com", "COM250", "--paper", "p.png"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output.rfind("pq207-host: cannot open COM250: ", 0), 0U) << o.output;
  EXPECT_FALSE(fs::exists(dir / "p.png"));
}

}  // namespace
}  // namespace pq207test
