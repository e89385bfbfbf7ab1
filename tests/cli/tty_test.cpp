// The command-line host on a pseudo-terminal: POSIX systems only (Windows has COM ports, which
// the Windows port tests cover).

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "cli_fixture.h"

namespace pq207test {
namespace {

TEST_F(CliTest, TtyPortGetsTheBytesOnTheRealClock) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const std::string slave = ptsname(master);
  std::string received;
  std::thread reader([&] {
    char buf[256];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 3000) <= 0) break;
      const ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      received.append(buf, static_cast<std::size_t>(n));
      if (received.size() >= 3) break;
    }
  });
  const auto project =
      text(write("tty.json", R"({"port": {"tty": ")" + slave + R"(", "baud": 115200}})"));
  const ProcessOutcome o = host({"run", project, "PRINT(Hi\\n)"});
  reader.join();
  ::close(master);
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(received, "Hi\n");
  // A tty gives no paper.
  EXPECT_EQ(host({"run", project, "PRINT(x)", "--paper", "p.png"}).status, 2);
}

// Configuring the device opens no port: a project whose tty is gone keeps its parameters editable.
TEST_F(CliTest, PropsNeedsNoTty) {
  for (const char* driver : {"pq207", "pq207e"}) {
    SCOPED_TRACE(driver);
    const auto project = write("tty.json", std::string(R"({"driver": ")") + driver +
                                               R"(", "port": {"tty": "no-such-tty"}})");
    const ProcessOutcome o = host({"props", text(project), "--set", "curveDepth=60"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_EQ(nlohmann::json::parse(readBytes(project))["params"],
              "00000000640000001e0000003c000000");
  }
}

}  // namespace
}  // namespace pq207test
