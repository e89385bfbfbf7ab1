// The shipped, self-contained driver libraries under the command-line host: Windows only (the
// only system that has them). They carry a platform of their own, which the host's virtual
// devices and trace cannot reach, so a run that asks for those is refused and says what to use.

#include "cli_fixture.h"

namespace pq207test {
namespace {

const char* const shippedLibraries[] = {PQ207_SHIPPED_NARROW, PQ207_SHIPPED_WIDE};

TEST_F(CliTest, SelfContainedDriverRunsOnlyOnTheSystemsOwnDevices) {
  struct Case {
    nlohmann::json project;
    std::vector<std::string> options;
    std::string refusal;  // after "which the host's "
  };
  const Case cases[] = {
      {nlohmann::json::object(), {}, "virtual port cannot reach: give the project a \"com\" port"},
      {{{"port", {{"virtual", {{"dots", 384}}}}}},
       {},
       "virtual port cannot reach: give the project a \"com\" port"},
      {{{"port", {{"com", "COM9"}}}, {"screen", {{"image", "screen.png"}}}},
       {},
       "image screen cannot reach: use the \"gdi\" screen"},
      {{{"port", {{"com", "COM9"}}}, {"screen", {{"gdi", true}}}},
       {"--trace", "t.jsonl"},
       "trace cannot see: run it without --trace"},
  };
  for (const char* library : shippedLibraries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(library) + " " + c.project.dump());
      nlohmann::json project = c.project;
      project["driver"] = besideTests(library);
      std::vector<std::string> arguments{"run", text(write("p.json", project.dump())), "PRINT(x)"};
      arguments.insert(arguments.end(), c.options.begin(), c.options.end());
      const ProcessOutcome o = host(arguments);
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.output, std::string("pq207-host: ") + library +
                              " has a platform of its own, which the host's " + c.refusal +
                              ", or use the driver \"pq207\" or \"pq207e\"\n");
      EXPECT_FALSE(fs::exists(dir / "t.jsonl"));
    }
  }
}

TEST_F(CliTest, SelfContainedDriverShowsItselfAndKeepsItsParameters) {
  const ProcessOutcome info = host({"info", "--driver", besideTests(PQ207_SHIPPED_NARROW)});
  EXPECT_EQ(info.status, 0) << info.output;
  EXPECT_NE(info.output.find("SvrGetDevInfo(platform 0) -> 1  category \"微型打印机\"  flags 1 1  "
                             "file \"PQ207U.drv\"\n"),
            std::string::npos)
      << info.output;
  for (const char* library : shippedLibraries) {
    SCOPED_TRACE(library);
    const auto project =
        write("项目.json", nlohmann::json{{"driver", besideTests(library)}}.dump());
    const ProcessOutcome set = host({"props", text(project), "--set", "打印机超时值(s)=7"});
    EXPECT_EQ(set.status, 0) << set.output;
    EXPECT_NE(set.output.find("2  printerTimeoutS  打印机超时值(s) = 7\n"), std::string::npos)
        << set.output;
    EXPECT_EQ(nlohmann::json::parse(readBytes(project))["params"],
              "0000000064000000070000000a000000");
  }
}

// What the host says of a command it cannot see run: what it knows (the project's port, the
// screen, the snapshot file afterwards) and that it cannot see the rest, never a reason taken
// from events that could not reach it.
TEST_F(CliTest, SelfContainedDriverIsExplainedByWhatTheHostKnows) {
  const std::string unseen =
      "the driver has a platform of its own, whose port writes, ready waits and files the host "
      "cannot see (the project gives it no port)";
  struct Case {
    const char* name;
    std::string params;  // hex, or empty for the defaults
    std::string command;
    std::string why;
  };
  const Case cases[] = {
      {"saved without a port", "", "SAVESCREEN(a.bmp,0,0,2,2)",
       "the device has no port; afterwards the file \"a.bmp\" holds 70 bytes; " + unseen},
      {"inverted", "", "SAVESCREEN(b.bmp,300,300,100,100)",
       "nothing captured: the rectangle of \"b.bmp,300,300,100,100\" is inverted: its right "
       "edge 100 is not right of its left edge 300; afterwards there is no file \"b.bmp\"; " +
           unseen},
      {"no file name", "", "SAVESCREEN(Shift,0,0,2,2)",
       "the device has no port; the snapshot has no file name; " + unseen},
      {"a folder as the file", "", "SAVESCREEN(folder,0,0,2,2)",
       "the device has no port; \"folder\" is a folder, where no snapshot can be saved; " + unseen},
      {"unbuffered printer", "0100000064000000010000000a000000", "PRINT(x)",
       "the device has no port; " + unseen},
  };
  fs::create_directory(dir / "folder");
  for (const char* library : shippedLibraries) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(library) + ": " + c.name);
      nlohmann::json project = {
          {"driver", besideTests(library)}, {"port", {{"none", true}}}, {"data", {{"Shift", 2}}}};
      if (!c.params.empty()) project["params"] = c.params;
      fs::remove(dir / "a.bmp");
      const ProcessOutcome o = host({"run", text(write("p.json", project.dump())), c.command});
      EXPECT_EQ(o.status, 1) << o.output;
      // The reason whole, then the line's end or its warning.
      const std::string shown = "  — why: " + c.why;
      const std::size_t at = o.output.find(shown);
      ASSERT_NE(at, std::string::npos) << o.output;
      const std::string after = o.output.substr(at + shown.size());
      EXPECT_TRUE(after.starts_with("\n") || after.starts_with("  — warning: ")) << o.output;
    }
  }
}

// Windows names its serial ports; a tty path means nothing there.
TEST_F(CliTest, TtyPortIsRefusedOnWindows) {
  const auto project = write("tty.json", R"({"port": {"tty": "/dev/ttyS0"}})");
  const ProcessOutcome o = host({"run", text(project), "PRINT(x)"});
  EXPECT_EQ(o.status, 2);
  EXPECT_NE(o.output.find("port.tty: this system names its serial ports by \"com\""),
            std::string::npos)
      << o.output;
}

}  // namespace
}  // namespace pq207test
