// The command-line host on what POSIX systems alone have: a pseudo-terminal and tty paths
// (Windows has COM ports, which the Windows port tests cover), symbolic links to projects,
// signals, and a size limit for files that stands in for a full disk.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <thread>

#include "cli_fixture.h"
#include "posix/background_program.h"
#include "support/posix/process_limits.h"

namespace pq207test {
namespace {

struct PseudoTerminal {
  int master;
  std::string slave;
};

// The master closes on exec, or the host would hold it open.
PseudoTerminal openPseudoTerminal() {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return {-1, ""};
  return {master, ptsname(master)};
}

TEST_F(CliTest, TtyPortGetsTheBytesOnTheRealClock) {
  const auto [master, slave] = openPseudoTerminal();
  ASSERT_GE(master, 0);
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

// In a folder the user may not write, props --set says that the folder refuses, not that the
// lock file it could not make is missing. Root writes anywhere: the host runs as nobody then.
TEST_F(CliTest, PropsSetInAReadOnlyFolderSaysWhy) {
  // An emulator starts its programs with the rights of the user, not the process's own.
  const char* emulator = std::getenv("PQ207_EMULATOR");
  if (::geteuid() == 0 && emulator && *emulator)
    GTEST_SKIP() << "as root under an emulator the host keeps root's rights";
  write("p.json", R"({"driver": "pq207"})");
  const fs::perms before = fs::status(dir).permissions();
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  ProcessOutcome o{};
  {
    const RightsOfNobody nobody;
    o = host({"props", "p.json", "--set", "1=5"});
  }
  fs::permissions(dir, before);
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output, "pq207-host: cannot create the lock file " + text(fs::canonical(dir)) +
                          "/.p.json.lock: permission denied on the folder " +
                          text(fs::canonical(dir)) + "\n");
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

// A link that leads nowhere is there all the same: new writes nothing where it points.
TEST_F(CliTest, NewWritesNothingThroughALinkThatLeadsNowhere) {
  fs::create_symlink("planted.json", dir / "link.json");
  const ProcessOutcome o = host({"new", "link.json"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output, "pq207-host: link.json exists already: not overwritten\n");
  EXPECT_FALSE(fs::exists(dir / "planted.json"));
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

// A printer that stops taking bytes: the command fails at the port's write time-out, and the
// next command runs normally, not behind the stale bytes. The far end closed: writes fail at
// once (their time-out is an hour, so waiting for it would stop the suite).
TEST_F(CliTest, TtyWritesStopAtTheirTimeOutAndAtAHangUp) {
  const nlohmann::json data = {{"Long", std::string(200000, 'x')}};
  const auto project = [&](const std::string& slave, int timeoutMs) {
    const nlohmann::json p = {{"port", {{"tty", slave}, {"writeTimeoutMs", timeoutMs}}},
                              {"data", data}};
    return text(write("tty.json", p.dump()));
  };
  const PseudoTerminal unread = openPseudoTerminal();
  ASSERT_GE(unread.master, 0);
  const ProcessOutcome stuck =
      host({"run", project(unread.slave, 200), "PRINT(Long)", "PRINT(ok\\n)"});
  ::close(unread.master);
  EXPECT_EQ(stuck.status, 1) << stuck.output;
  EXPECT_NE(stuck.output.find("PRINT(Long)  channel 1.0  0 bytes  "), std::string::npos)
      << stuck.output;
  EXPECT_NE(stuck.output.find("PRINT(ok\\n)  channel 0.0  3 bytes  "), std::string::npos)
      << stuck.output;

  // The far end goes while the host waits for it to take more.
  const PseudoTerminal closing = openPseudoTerminal();
  ASSERT_GE(closing.master, 0);
  std::thread closer([&] {
    pollfd p{closing.master, POLLIN, 0};
    poll(&p, 1, 10000);
    ::close(closing.master);
  });
  const ProcessOutcome hungUp =
      host({"run", project(closing.slave, 3600 * 1000), "PRINT(Long)", "PRINT(ok)"});
  closer.join();
  EXPECT_EQ(hungUp.status, 1) << hungUp.output;
  EXPECT_NE(hungUp.output.find("PRINT(Long)  channel 1.0"), std::string::npos) << hungUp.output;
  EXPECT_NE(hungUp.output.find("PRINT(ok)  channel 1.0"), std::string::npos) << hungUp.output;
}

// The virtual printer on a pseudo-terminal, written to by the host through a tty project: its
// paper is the paper the same command gives on the host's virtual port. It renders when the
// writer closes the port and ends there (--once), or goes on listening until SIGTERM.
TEST_F(CliTest, PrinterOnAPseudoTerminalPrintsWhatATtyProjectSends) {
  const std::string command = "PRINT(Hello\\n)";
  const auto virtualProject = text(write("virtual.json", R"({"port": {"virtual": {}}})"));
  ASSERT_EQ(host({"run", virtualProject, command, "--paper", "expected.png"}).status, 0);
  const auto empty = text(write("empty.bin", ""));
  ASSERT_EQ(host({"printer", "--input", empty, "--paper", "blank.png"}).status, 0);
  const std::string expected = readBytes(dir / "expected.png");
  ASSERT_NE(expected, readBytes(dir / "blank.png")) << "the command prints dots";

  struct Case {
    const char* name;
    bool once;
  };
  for (const Case& c : {Case{"once", true}, Case{"until SIGTERM", false}}) {
    SCOPED_TRACE(c.name);
    fs::remove(dir / "live.png");
    std::vector<std::string> arguments = {"printer", "--paper", "live.png"};
    if (c.once) arguments.push_back("--once");
    BackgroundProgram printer(thisProgramFolder() / PQ207_HOST_EXE, arguments, dir);
    const std::string line = printer.readLine();
    const std::string prefix = "pq207-host printer: listening on ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const nlohmann::json tty = {{"port", {{"tty", line.substr(prefix.size())}}}};
    const ProcessOutcome sent = host({"run", text(write("tty.json", tty.dump())), command});
    EXPECT_EQ(sent.status, 0) << sent.output;
    if (!c.once) printer.signal(SIGTERM);
    const ProcessOutcome printed = printer.wait();
    EXPECT_EQ(printed.status, 0) << printed.output;
    EXPECT_EQ(printed.output, "paper: live.png\n");
    EXPECT_EQ(readBytes(dir / "live.png"), expected);
    EXPECT_FALSE(fs::exists(dir / ".live.png.tmp"));
  }
}

bool wholePng(const std::string& bytes) {
  return bytes.size() > 12 && bytes.rfind("\x89PNG", 0) == 0 &&
         bytes.compare(bytes.size() - 8, 4, "IEND") == 0;
}

// A writer that never stops holds the printer no longer than it takes to see SIGTERM: it ends
// while the writer still writes, its paper (what it read so far) whole.
TEST_F(CliTest, SigtermEndsThePrinterUnderAWriterThatNeverStops) {
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    BackgroundProgram printer(thisProgramFolder() / PQ207_HOST_EXE,
                              {"printer", "--paper", "live.png"}, dir);
    const std::string line = printer.readLine();
    const std::string prefix = "pq207-host printer: listening on ";
    ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
    const int port = ::open(line.substr(prefix.size()).c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(port, 0);
    std::atomic<bool> ended{false};
    std::atomic<bool> gaveUp{false};
    std::thread writer([&] {
      const std::string text(4096, 'x');
      // Long after any end the printer should come to; a printer that waits for the writer
      // ends only then.
      const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (!ended && std::chrono::steady_clock::now() < giveUp) {
        pollfd p{port, POLLOUT, 0};
        if (::poll(&p, 1, 50) > 0 && ::write(port, text.data(), text.size()) < 0 &&
            errno != EAGAIN && errno != EINTR)
          return;  // the printer has closed the port
      }
      gaveUp = !ended;
    });

    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    printer.signal(signal);
    const ProcessOutcome printed = printer.wait();
    ended = true;
    writer.join();
    ::close(port);
    EXPECT_FALSE(gaveUp) << "the printer waited for the writer to stop";
    EXPECT_EQ(printed.status, 0) << printed.output;
    EXPECT_TRUE(wholePng(readBytes(dir / "live.png")));
    EXPECT_FALSE(fs::exists(dir / ".live.png.tmp"));
  }
}

// A run stopped while it writes its paper leaves the old paper as it was, and no temporary file.
TEST_F(CliTest, SigtermWhileThePaperIsWrittenLeavesTheOldOne) {
  const nlohmann::json project = {{"data", {{"T", std::string(2'000'000, 'x')}}}};
  const auto file = text(write("p.json", project.dump()));
  ASSERT_EQ(host({"run", file, "PRINT(old)", "--paper", "paper.png"}).status, 0);
  const std::string old = readBytes(dir / "paper.png");
  const fs::path temporary = dir / ".paper.png.tmp";
  for (const int signal : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    BackgroundProgram run(thisProgramFolder() / PQ207_HOST_EXE,
                          {"run", file, "PRINT(T)", "--paper", "paper.png"}, dir);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(temporary) && std::chrono::steady_clock::now() < giveUp) {
    }
    ASSERT_TRUE(fs::exists(temporary)) << "the paper is written to its temporary file";
    run.signal(signal);
    const ProcessOutcome stopped = run.wait();
    EXPECT_FALSE(fs::exists(temporary));
    const std::string now = readBytes(dir / "paper.png");
    // Stopped as it wrote: the old paper; or just as it put the new one in place: that one, whole.
    EXPECT_TRUE(now == old || (wholePng(now) && now.size() > old.size())) << stopped.output;
  }
}

// A disk that fills (the size limit of the process, SIGXFSZ ignored): exit status 2, a message,
// and no cut file, neither paper nor trace, of a run or of the printer; the old paper stays.
TEST_F(CliTest, AFullDiskEndsTheRunWithNoCutFile) {
  const nlohmann::json project = {{"data", {{"T", std::string(300'000, 'x')}}}};
  const auto file = text(write("p.json", project.dump()));
  const auto input = text(write("input.bin", std::string(300'000, 'x')));
  ASSERT_EQ(host({"run", file, "PRINT(old)", "--paper", "paper.png"}).status, 0);
  const std::string old = readBytes(dir / "paper.png");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const std::string paperFull = "pq207-host: cannot write paper.png: File too large\n";
  for (const Case& c :
       {Case{{"run", file, "PRINT(T)", "--paper", "paper.png"}, paperFull},
        Case{{"run", file, "PRINT(T)", "--trace", "trace.jsonl"},
             "pq207-host: cannot write trace trace.jsonl: File too large; removed\n"},
        Case{{"printer", "--input", input, "--paper", "paper.png"}, paperFull}}) {
    SCOPED_TRACE(c.arguments[0] + " " + c.arguments[3]);
    ProcessOutcome o{};
    {
      const FileSizeLimit full(64 * 1024);
      o = host(c.arguments);
    }
    EXPECT_EQ(o.status, 2) << o.output;
    EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    EXPECT_EQ(readBytes(dir / "paper.png"), old);
    EXPECT_FALSE(fs::exists(dir / "trace.jsonl"));
    EXPECT_FALSE(fs::exists(dir / ".paper.png.tmp"));
  }
}

// A client on the pseudo-terminal asks for the status and the model's name: each request is
// answered on the port at once, while the printer goes on printing.
TEST_F(CliTest, PrinterOnAPseudoTerminalAnswersStatusRequests) {
  BackgroundProgram printer(thisProgramFolder() / PQ207_HOST_EXE,
                            {"printer", "--paper", "answers.png", "--once", "--model", "receipt"},
                            dir);
  const std::string line = printer.readLine();
  const std::string prefix = "pq207-host printer: listening on ";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = ::open(line.substr(prefix.size()).c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(port, 0);
  const std::string requests = "\x10\x04\x01\x10\x04\x02\x10\x04\x03\x10\x04\x04Hi\n\x1dIC";
  ASSERT_EQ(::write(port, requests.data(), requests.size()), static_cast<ssize_t>(requests.size()));
  const std::string expected = std::string("\x12\x12\x12\x12_PQ207 virtual receipt printer") + '\0';
  std::string answers;
  char buf[64];
  while (answers.size() < expected.size()) {
    pollfd p{port, POLLIN, 0};
    if (::poll(&p, 1, 5000) <= 0) break;
    const ssize_t n = ::read(port, buf, sizeof buf);
    if (n <= 0) break;
    answers.append(buf, static_cast<std::size_t>(n));
  }
  ::close(port);
  EXPECT_EQ(answers, expected);
  const ProcessOutcome printed = printer.wait();
  EXPECT_EQ(printed.status, 0) << printed.output;
  EXPECT_EQ(printed.output, "paper: answers.png\n");
}

// A client on the pseudo-terminal that asks for a stored QR Code's size gets the answer on it.
TEST_F(CliTest, PrinterOnAPseudoTerminalAnswersTheSymbolSizeQuery) {
  BackgroundProgram printer(thisProgramFolder() / PQ207_HOST_EXE,
                            {"printer", "--paper", "answer.png", "--once"}, dir);
  const std::string line = printer.readLine();
  const std::string prefix = "pq207-host printer: listening on ";
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  const int port = ::open(line.substr(prefix.size()).c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(port, 0);
  // GS ( k: store "PQ207" as a QR Code, then ask for its size (21 modules of 3 dots).
  const std::string request = std::string("\x1D(k\x08\x00\x31\x50\x30PQ207", 13) +
                              std::string("\x1D(k\x03\x00\x31\x52\x30", 8);
  ASSERT_EQ(::write(port, request.data(), request.size()), static_cast<ssize_t>(request.size()));
  const std::string expected(
      "7663\x1F"
      "63\x1F"
      "1\x1F"
      "0\0",
      12);
  std::string answer;
  while (answer.size() < expected.size()) {
    pollfd p{port, POLLIN, 0};
    if (::poll(&p, 1, 10000) <= 0) break;
    char buffer[64];
    const ssize_t n = ::read(port, buffer, sizeof buffer);
    if (n <= 0) break;
    answer.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(port);
  EXPECT_EQ(answer, expected);
  EXPECT_EQ(printer.wait().status, 0);
}

// A pseudo-terminal has no modem lines: a printer without a buffer would wait out its time-out
// on every command, and the host says so before it starts; other printers are not warned about.
TEST_F(CliTest, UnreadableModemLinesAreWarnedOfForAPrinterThatWaits) {
  const PseudoTerminal pty = openPseudoTerminal();
  ASSERT_GE(pty.master, 0);
  const std::string warning = "pq207-host: warning: the modem lines of " + pty.slave +
                              " cannot be read, so a printer without a buffer never reads as "
                              "ready there: each command waits out the printer time-out (0 s) "
                              "and fails\n";
  struct Case {
    const char* params;  // deviceType, commWaitMs, printerTimeoutS 0, curveDepth
    bool warned;
  };
  for (const Case& c : {Case{"01000000640000000000000000000000", true},
                        Case{"00000000640000000000000000000000", false}}) {
    SCOPED_TRACE(c.params);
    const nlohmann::json p = {{"params", c.params}, {"port", {{"tty", pty.slave}}}};
    const ProcessOutcome o = host({"run", text(write("tty.json", p.dump())), "PRINT(x)"});
    EXPECT_EQ(o.output.find(warning) != std::string::npos, c.warned) << o.output;
    EXPECT_EQ(o.status, c.warned ? 1 : 0) << o.output;
  }
  ::close(pty.master);
}

}  // namespace
}  // namespace pq207test
