// The command-line host run for real: a project in a temporary folder, the executable started
// as a user would, its exit status, output, trace and project file checked.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status;
  std::string out;
};

class CliTest : public ::testing::Test {
 protected:
  CliTest()
      : dir(fs::temp_directory_path() /
            ("pq207-cli-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~CliTest() override { fs::remove_all(dir); }

  fs::path write(const std::string& name, const std::string& content) {
    const fs::path p = dir / name;
    std::ofstream(p) << content;
    return p;
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Runs pq207-host with `args` (single-quoted for the shell), output and errors together.
  Outcome host(const std::string& args) {
    const std::string command = std::string("'") + PQ207_HOST_EXE + "' " + args + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buf{};
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0;)
      out.append(buf.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
  }
  std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

  fs::path dir;
};

std::vector<nlohmann::json> jsonLines(const std::string& text) {
  std::vector<nlohmann::json> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

TEST_F(CliTest, TraceShowsPacingOfAnUnbufferedPrinter) {
  for (const char* driver : {"pq207", "pq207e"}) {
    SCOPED_TRACE(driver);
    const auto project = write("p.json", std::string(R"({"driver": ")") + driver +
                                             R"(", "params": "01000000640000001e0000000a000000"})");
    const auto trace = dir / "trace.jsonl";
    const Outcome o = host("run " + quoted(project) + " 'PRINT(Hello)' --trace " + quoted(trace));
    EXPECT_EQ(o.status, 0) << o.out;
    EXPECT_NE(o.out.find("PRINT(Hello)  channel 0.0  6 bytes  500 ms"), std::string::npos) << o.out;
    const auto lines = jsonLines(read(trace));
    const std::vector<nlohmann::json> expected = {
        {{"t", 0}, {"event", "command"}, {"text", "PRINT(Hello)"}},
        {{"t", 0}, {"event", "sleep"}, {"ms", 500}},
        {{"t", 500}, {"event", "modem"}, {"status", 16}},
        {{"t", 500}, {"event", "write"}, {"hex", "48656c6c6f0a"}, {"ok", true}},
        {{"t", 500}, {"event", "result"}, {"channel", 0.0}},
    };
    EXPECT_EQ(lines, expected);
  }
}

TEST_F(CliTest, ExitStatusTellsWhetherEveryCommandSucceeded) {
  const auto project = write("p.json", R"({"driver": "pq207", "data": {"Ctl": "ESC@"}})");
  EXPECT_EQ(host("run " + quoted(project) + " 'SET(Ctl)' 'PRINT(ok)'").status, 0);
  const Outcome failed = host("run " + quoted(project) + " 'SET(Ctl)' 'NOSUCH(1)' 'PRINT(x)'");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("NOSUCH(1)  channel 1.0"), std::string::npos) << failed.out;
  EXPECT_EQ(host("run").status, 2);
  EXPECT_EQ(host("frobnicate").status, 2);
}

TEST_F(CliTest, ScriptLinesRunAfterArguments) {
  const auto project = write("p.json", R"({"data": {"Name": "泵"}})");
  const auto script =
      write("s.txt", "# a receipt\n\nPRINT(Name)\n  # indented comment\nPRINT(b)\n");
  const auto trace = dir / "t.jsonl";
  const Outcome o = host("run " + quoted(project) + " 'PRINT(a)' --script " + quoted(script) +
                         " --trace " + quoted(trace));
  EXPECT_EQ(o.status, 0) << o.out;
  std::vector<std::string> commands;
  for (const auto& line : jsonLines(read(trace))) {
    if (line["event"] == "command") commands.push_back(line["text"]);
    if (line["event"] == "write" && commands.size() == 2) {
      EXPECT_EQ(line["hex"], "b1c3");
    }
  }
  EXPECT_EQ(commands, (std::vector<std::string>{"PRINT(a)", "PRINT(Name)", "PRINT(b)"}));
}

TEST_F(CliTest, PropsSetPersistsAcrossRuns) {
  const auto project = write("p.json", R"({"driver": "pq207e", "linkState": 2})");
  fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  struct stat before {};
  ASSERT_EQ(stat(project.c_str(), &before), 0);
  const Outcome set = host("props " + quoted(project) +
                           " --set deviceType=2 --set 3=0x20 --set '打印机超时值(s)=5'");
  EXPECT_EQ(set.status, 0) << set.out;
  const auto saved = nlohmann::json::parse(read(project));
  EXPECT_EQ(saved["params"], "02000000640000000500000020000000");
  EXPECT_EQ(saved["linkState"], 2);  // the rest of the project is kept
  // Written as a new file renamed over the old one, with the old file's permissions.
  struct stat after {};
  ASSERT_EQ(stat(project.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 0777, before.st_mode & 0777);
  const Outcome shown = host("props " + quoted(project));
  EXPECT_NE(shown.out.find("设备类型 = 2 - 热敏(行点数大于255)"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("曲线颜色深度(0-255) = 32"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("choice 1: 1 - 针式(无缓冲)"), std::string::npos) << shown.out;
  // Nothing but the project itself is left in its folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(CliTest, BadProjectsAreOneLineErrorsAndChangeNothing) {
  struct Case {
    std::string content;
    std::string message;
  };
  const Case cases[] = {
      {"{\"driver\": \"pq207\",\n  \"params\": 12,\n", "line 3, column 1"},
      {R"({"drivr": "pq207"})", "unknown key \"drivr\""},
      {R"({"data": {"x": {"type": "date", "value": 1}}})", "unknown type \"date\""},
      {R"({"port": {"virtual": {"dots": 100}}})", "240 or 384"},
      {std::string(R"({"driver": ")") + PQ207_NOT_A_DRIVER + "\"}", "lacks the entry point"},
      {R"({"params": "0g"})", "hex"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const auto project = write("bad.json", c.content);
    const Outcome o = host("props " + quoted(project) + " --set 1=5");
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
    EXPECT_EQ(std::count(o.out.begin(), o.out.end(), '\n'), 1) << o.out;
    EXPECT_EQ(read(project), c.content);
  }
  EXPECT_EQ(host("run " + quoted(dir / "missing.json")).status, 2);
}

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
      write("tty.json", R"({"port": {"tty": ")" + slave + R"(", "baud": 115200}})");
  const Outcome o = host("run " + quoted(project) + " 'PRINT(Hi\\n)'");
  reader.join();
  ::close(master);
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_EQ(received, "Hi\n");
  // A tty gives no paper.
  EXPECT_EQ(host("run " + quoted(project) + " 'PRINT(x)' --paper p.png").status, 2);
}

TEST_F(CliTest, InfoShowsBothBuilds) {
  const Outcome o = host("info");
  EXPECT_EQ(o.status, 0) << o.out;
  EXPECT_NE(o.out.find("SvrGetDevInfo(platform 1) -> 1  category \"微型打印机\"  flags 1 1  file "
                       "\"PQ207E.drv\""),
            std::string::npos)
      << o.out;
  EXPECT_NE(o.out.find("SvrDoHelp -> \"PQ207\" topic 2102072502"), std::string::npos);
  EXPECT_NE(o.out.find("SvrExitDevRun"), std::string::npos);
}

}  // namespace
