// The command-line host on what POSIX systems alone have: a pseudo-terminal and tty paths
// (Windows has COM ports, which the Windows port tests cover), and symbolic links to projects.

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

TEST_F(CliTest, ABadBaudRateListsTheSupportedOnes) {
  const auto project = text(write("tty.json", R"({"port": {"tty": "/dev/null", "baud": 9601}})"));
  const ProcessOutcome o = host({"run", project, "PRINT(x)"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.output.find("port.baud: must be one of 1200, 2400, 4800, 9600, 19200, 38400, 57600, "
                          "115200, 230400 (line 1, column 39)\n"),
            std::string::npos)
      << o.output;
}

// The link stays a link; the file it names takes the change, and the lock and the temporary
// file live beside that file.
TEST_F(CliTest, PropsSetWritesThroughASymbolicLink) {
  fs::create_directory(dir / "real");
  const auto target = write("real/p.json", R"({"driver": "pq207"})");
  fs::create_symlink(fs::path("real") / "p.json", dir / "link.json");
  const ProcessOutcome set = host({"props", "link.json", "--set", "curveDepth=77"});
  EXPECT_EQ(set.status, 0) << set.output;
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  EXPECT_NE(host({"props", text(target)}).output.find("曲线颜色深度(0-255) = 77"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(dir / "real" / ".p.json.lock"));
  EXPECT_FALSE(fs::exists(dir / ".link.json.lock"));
  EXPECT_FALSE(fs::exists(dir / "real" / ".p.json.tmp"));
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
