// The command-line host's commands, exit statuses, traces and project files, on every system.

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "cli_fixture.h"
#include "support/symbolic_link.h"

namespace pq207test {
namespace {

TEST_F(CliTest, TraceShowsPacingOfAnUnbufferedPrinter) {
  for (const char* driver : {"pq207", "pq207e"}) {
    SCOPED_TRACE(driver);
    const auto project = write("p.json", std::string(R"({"driver": ")") + driver +
                                             R"(", "params": "01000000640000001e0000000a000000"})");
    const auto trace = dir / "trace.jsonl";
    const ProcessOutcome o = host({"run", text(project), "PRINT(Hello)", "--trace", text(trace)});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("PRINT(Hello)  channel 0.0  6 bytes  500 ms\n"), std::string::npos)
        << o.output;
    const auto lines = jsonLines(readBytes(trace));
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

// A script is outside input: what the run line echoes of it must not reach the terminal raw.
TEST_F(CliTest, RunLinesShowCommandsEscapedAndLongOnesCut) {
  const auto project = text(write("p.json", R"({"driver": "pq207"})"));
  const std::string longText(300, 'x');
  const auto script = write("s.txt", "PRINT(\x1b]2;owned\x07)\nPRINT(" + longText + ")\n");
  const ProcessOutcome o = host({"run", project, "--script", text(script)});
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("PRINT(\\x1b]2;owned\\x07)  channel 0.0  "), std::string::npos)
      << o.output;
  const std::string cut = "PRINT(" + std::string(114, 'x') + "…" + std::string(39, 'x') +
                          ") (307 bytes)  channel 0.0  300 bytes";
  EXPECT_NE(o.output.find(cut), std::string::npos) << o.output;
}

TEST_F(CliTest, ExitStatusTellsWhetherEveryCommandSucceeded) {
  const auto project = text(write("p.json", R"({"driver": "pq207", "data": {"Ctl": "ESC@"}})"));
  EXPECT_EQ(host({"run", project, "SET(Ctl)", "PRINT(ok)"}).status, 0);
  const ProcessOutcome failed = host({"run", project, "SET(Ctl)", "NOSUCH(1)", "PRINT(x)"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.output.find("NOSUCH(1)  channel 1.0"), std::string::npos) << failed.output;
  EXPECT_EQ(host({"run"}).status, 2);
  EXPECT_EQ(host({"frobnicate"}).status, 2);
}

// The script as an editor may save it: a byte order mark, CR LF, comments and blank lines.
TEST_F(CliTest, ScriptLinesRunAfterArguments) {
  const auto project = write("p.json", R"({"data": {"名称": "泵"}})");
  const auto script = write(
      "脚本.txt", "\xEF\xBB\xBF# a receipt\r\n\nPRINT(名称)\n  # indented comment\nPRINT(b)\n");
  const auto trace = dir / "t.jsonl";
  const ProcessOutcome o =
      host({"run", text(project), "PRINT(a)", "--script", text(script), "--trace", text(trace)});
  EXPECT_EQ(o.status, 0) << o.output;
  std::vector<std::string> commands;
  for (const auto& line : jsonLines(readBytes(trace))) {
    if (line["event"] == "command") commands.push_back(line["text"]);
    if (line["event"] == "write" && commands.size() == 2) {
      EXPECT_EQ(line["hex"], "b1c3");
    }
  }
  EXPECT_EQ(commands, (std::vector<std::string>{"PRINT(a)", "PRINT(名称)", "PRINT(b)"}));
}

TEST_F(CliTest, PropsSetPersistsAcrossRuns) {
  const auto project = write("项目.json", R"({"driver": "pq207e", "linkState": 2})");
  fs::permissions(project, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const auto identityBefore = fileIdentity(project);
  const auto permissionsBefore = fs::status(project).permissions();
  const ProcessOutcome set = host({"props", text(project), "--set", "deviceType=2", "--set",
                                   "3=0x20", "--set", "打印机超时值(s)=5"});
  EXPECT_EQ(set.status, 0) << set.output;
  const auto saved = nlohmann::json::parse(readBytes(project));
  EXPECT_EQ(saved["params"], "02000000640000000500000020000000");
  EXPECT_EQ(saved["linkState"], 2);  // the rest of the project is kept
  // Written as a new file renamed over the old one, with the old file's permissions.
  EXPECT_NE(fileIdentity(project), identityBefore);
  EXPECT_EQ(fs::status(project).permissions(), permissionsBefore);
  const ProcessOutcome shown = host({"props", text(project)});
  EXPECT_NE(shown.output.find("设备类型 = 2 - 热敏(行点数大于255)\n"), std::string::npos)
      << shown.output;
  EXPECT_NE(shown.output.find("曲线颜色深度(0-255) = 32"), std::string::npos) << shown.output;
  EXPECT_NE(shown.output.find("choice 1: 1 - 针式(无缓冲)"), std::string::npos) << shown.output;
  // Nothing but the project and the lock kept for the next change: no temporary file.
  std::vector<fs::path> left(fs::directory_iterator(dir), fs::directory_iterator{});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<fs::path>{dir / cli::pathFromUtf8(".项目.json.lock"), project}));
}

// Two changes of different parameters at once: a run that read the project before the other
// saved would write the other's parameter back as it was, and its last value would be lost. A
// reader meanwhile (no lock) always finds a whole project: on Windows it waits out the moment of
// a rename, as a save does.
TEST_F(CliTest, ConcurrentPropsSetLoseNoChange) {
  const auto project = text(write("p.json", R"({"driver": "pq207"})"));
  constexpr int runs = 100;
  const auto loop = [&](const std::string& parameter, int first) {
    for (int i = first; i < first + runs; ++i) {
      const ProcessOutcome o =
          host({"props", project, "--set", parameter + "=" + std::to_string(i)});
      ASSERT_EQ(o.status, 0) << o.output;
    }
  };
  std::atomic<bool> saving{true};
  std::thread reader([&] {
    while (saving) {
      const ProcessOutcome o = host({"props", project});
      ASSERT_EQ(o.status, 0) << o.output;
    }
  });
  std::thread waits([&] { loop("commWaitMs", 1); });
  std::thread timeouts([&] { loop("printerTimeoutS", 1); });
  waits.join();
  timeouts.join();
  saving = false;
  reader.join();
  const ProcessOutcome shown = host({"props", project});
  EXPECT_NE(shown.output.find("通讯等待时间(ms) = " + std::to_string(runs) +
                              "  (stored, not read by the driver)\n"),
            std::string::npos)
      << shown.output;
  EXPECT_NE(shown.output.find("打印机超时值(s) = " + std::to_string(runs) + "\n"),
            std::string::npos)
      << shown.output;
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
      {R"({"port": {"virtual": {}, "writeTimeoutMs": 200}})", "belongs to a serial port"},
      {R"({"driver": )" + nlohmann::json(besideTests(PQ207_NOT_A_DRIVER)).dump() + "}",
       "lacks the entry point"},
      {R"({"params": "0g"})", "hex"},
      // Integers beyond their range, past 64 bits too, and numbers beyond a double's.
      {R"({"linkState": 18446744073709551615})", "linkState: out of range (line 1, column 15)"},
      {"{\"port\": {\"virtual\": {\"dots\":\n  99999999999999999999999}}}",
       "port.virtual.dots: out of range (line 2, column 3)"},
      {R"({"data": {"x": 1, "y": [1e999]}})", "data.y[0]: number out of range (line 1, column 25)"},
      {R"({"port": {"virtual": {"modem": [16, 1e400]}}})",
       "port.virtual.modem[1]: number out of range (line 1, column 37)"},
      {R"({"data": {"x": {"type": "integer", "value": -2147483649}}})",
       "data.x: out of range (line 1, column 45)"},
      // What the library would take: a zero byte and what follows it, a key twice at any level
      // (spelled alike or not), which a save would drop; at the byte that breaks the rule.
      {std::string("{\"linkState\": 2}\0{\"junk\"", 23),
       "bad JSON at line 1, column 17: a zero byte after the value"},
      {"{\"linkState\": 2,\n \"linkState\": 3}",
       "bad JSON at line 2, column 2: the key \"linkState\" comes twice"},
      {R"({"data": {"a": [{"x": 1, "\u0078": 2}]}})",
       "bad JSON at line 1, column 26: the key \"x\" comes twice"},
      // A hostile name reaches the terminal with its control characters written out.
      {"{\"data\": {\"a\\u001b[2J\\u009b\": {\"type\": \"x\\r\"}}}",
       "data.a\\x1b[2J\\u009b: needs \"type\" and \"value\" (line 1, column 31)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    const auto project = write("bad.json", c.content);
    const ProcessOutcome o = host({"props", text(project), "--set", "1=5"});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.output.find(c.message), std::string::npos) << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << o.output;
    EXPECT_EQ(readBytes(project), c.content);
  }
  EXPECT_EQ(host({"run", text(dir / "missing.json")}).status, 2);
  EXPECT_EQ(host({"props", "missing.json", "--set", "1=5"}).output,
            "pq207-host: cannot read project missing.json: No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir / ".missing.json.lock"));
}

// Every file the host writes whole goes through a temporary name beside it: what is found there
// (a symbolic or hard link to another file) goes, and is never written through. In a folder of
// ASCII names, as Wine's links are made by the Unix tools through Wine's own paths.
TEST_F(CliTest, NoWriteGoesThroughALinkAtATemporaryName) {
  const fs::path plain = folder.path() / "plain";
  fs::create_directory(plain);
  writeBytes(plain / "p.json", R"({"driver": "pq207"})");
  writeBytes(plain / "empty.bin", "");
  struct Case {
    std::vector<std::string> arguments;
    std::string written;
    std::string temporary;
  };
  const Case cases[] = {
      {{"props", "p.json", "--set", "1=5"}, "p.json", ".p.json.tmp"},
      {{"run", "p.json", "PRINT(x)", "--paper", "paper.png"}, "paper.png", ".paper.png.tmp"},
      {{"printer", "--input", "empty.bin", "--paper", "paper.png"}, "paper.png", ".paper.png.tmp"},
      {{"new", "new.json"}, "new.json", ".new.json.tmp"},
  };
  for (const Case& c : cases) {
    for (const bool hard : {true, false}) {
      SCOPED_TRACE(c.arguments[0] + (hard ? " hard link" : " symbolic link"));
      fs::remove(plain / "new.json");
      fs::remove(plain / "paper.png");
      writeBytes(plain / "victim", "untouched");
      std::unique_ptr<SymbolicLink> symbolic;
      if (hard) {
        fs::create_hard_link(plain / "victim", plain / c.temporary);
      } else {
        symbolic = std::make_unique<SymbolicLink>("victim", plain / c.temporary);
        ASSERT_TRUE(symbolic->made()) << symbolic->error();
      }
      const ProcessOutcome o = hostIn(plain, c.arguments);
      EXPECT_EQ(readBytes(plain / "victim"), "untouched");
      EXPECT_EQ(o.status, 0) << o.output;
      EXPECT_TRUE(fs::exists(plain / c.written));
#ifndef _WIN32
      // Windows under Wine cannot always tell a link there from its file: it leaves it then.
      EXPECT_FALSE(fs::exists(fs::symlink_status(plain / c.temporary)));
#endif
      symbolic.reset();
      fs::remove(plain / c.temporary);
      fs::remove(plain / "victim");
    }
  }
}

// Nesting past the reader's limit is refused where it passes it, before any value is checked
// (a faulty key before it once sent the error locator down the whole depth, off the stack).
TEST_F(CliTest, NestingPastTheLimitIsOneLineError) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  const std::string limit = std::string(256, '[') + std::string(256, ']');
  struct Case {
    std::string content;
    std::string message;
  };
  const Case cases[] = {
      {R"({"data": {"a": )" + deep + "}}",
       "deep.json: bad JSON at line 1, column 270: nested deeper than 256 levels\n"},
      {R"({"linkState": "x", "data": {"a": )" + deep + "}}",
       "deep.json: bad JSON at line 1, column 288: nested deeper than 256 levels\n"},
      {"[" + deep, "deep.json: bad JSON at line 1, column 257: nested deeper than 256 levels\n"},
      // At the limit the document is read, and the faulty key found.
      {R"({"linkState": "x", "data": {"a": )" + limit.substr(3, 506) + "}}",
       "deep.json: linkState: must be an integer (line 1, column 15)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    write("deep.json", c.content);
    for (const char* command : {"props", "run"}) {
      const ProcessOutcome o = host({command, "deep.json"});
      EXPECT_EQ(o.status, 2);
      EXPECT_EQ(o.output, "pq207-host: " + c.message);
    }
  }
}

// The bundled libraries named by their paths: the host finds out by itself that they share its
// platform, so its virtual port, image screen, clock and trace reach them.
TEST_F(CliTest, DriverLibrariesSharingThePlatformTakeTheHostsDevices) {
  writeBytes(dir / "screen.png", readBytes(fs::path(PQ207_CLI_TRACES) / "savescreen/screen.png"));
  for (const char* library : {PQ207_NARROW_DRIVER, PQ207_WIDE_DRIVER}) {
    SCOPED_TRACE(library);
    nlohmann::json project = {{"driver", besideTests(library)},
                              {"params", "01000000640000001e0000000a000000"},
                              {"port", {{"virtual", {{"dots", 384}}}}},
                              {"screen", {{"image", "screen.png"}}}};
    const auto file = write("p.json", project.dump());
    const auto trace = dir / "t.jsonl";
    const ProcessOutcome o = host({"run", text(file), "PRINT(Hi)", "SAVESCREEN(s.bmp,0,0,7,7)",
                                   "--trace", text(trace), "--paper", "纸.png"});
    EXPECT_EQ(o.status, 0) << o.output;
    EXPECT_NE(o.output.find("PRINT(Hi)  channel 0.0  3 bytes  500 ms\n"), std::string::npos)
        << o.output;
    EXPECT_TRUE(fs::exists(dir / "s.bmp"));
    EXPECT_TRUE(fs::exists(dir / cli::pathFromUtf8("纸.png")));
    // A needle printer's 240 dots on a paper of 384: said at the start, and first in the trace.
    const std::string paperWarning =
        "the virtual paper is 384 dots wide, but the printer kind prints 240 dots to a line "
        "(port.virtual.dots): the paper will not show what this printer prints";
    EXPECT_EQ(o.output.rfind("pq207-host: warning: " + paperWarning + "\n", 0), 0u) << o.output;
    const std::vector<nlohmann::json> lines = jsonLines(readBytes(trace));
    EXPECT_EQ(lines.at(0),
              (nlohmann::json{{"t", 0}, {"event", "warning"}, {"text", paperWarning}}));
    EXPECT_EQ(lines.at(2), (nlohmann::json{{"t", 0}, {"event", "sleep"}, {"ms", 500}}));
  }
}

// The model and the roll: a receipt printer's 12 x 24 font wraps at 48 columns on 576 dots, a
// roll cut short ends the paper, and a stream from a file has nobody to answer its status
// requests, which is said once.
TEST_F(CliTest, PrinterModelRollAndUnansweredRequests) {
  const std::string line(49, 'A');
  const auto input = write("r.bin", line + "\n\x10\x04\x01\x1dr\x01" + line + "\n");
  const ProcessOutcome o = host({"printer", "--input", text(input), "--paper", "r.png", "--model",
                                 "receipt", "--dots", "576", "--paper-end-after", "60"});
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_EQ(o.output,
            "printer: status requests are not answered: nobody reads the printer's answers\n"
            "printer: the paper ran out after 60 dot rows; the rest was not printed\n"
            "paper: r.png\n");
  const std::string paper = readBytes(dir / "r.png");
  ASSERT_GE(paper.size(), 24u);
  const auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i)
      value = value << 8 | static_cast<unsigned char>(paper[i]);
    return value;
  };
  EXPECT_EQ(word(16), 1152u) << "576 dots";
  EXPECT_EQ(word(20), 120u) << "the roll's 60 rows";
  EXPECT_EQ(
      host({"printer", "--input", text(input), "--paper", "p.png", "--model", "other"}).status, 2);
  const ProcessOutcome noRoll =
      host({"printer", "--input", text(input), "--paper", "p.png", "--paper-end-after", "0"});
  EXPECT_EQ(noRoll.status, 2);
  EXPECT_NE(noRoll.output.find("--paper-end-after: Value 0 not in range 1 to "), std::string::npos)
      << noRoll.output;
}

// Any program's printer bytes, from a file or from standard input, on the virtual printer.
TEST_F(CliTest, PrinterRendersAByteStream) {
  const std::string bytes(
      "\x1b"
      "E\x01"
      "Bold\n"
      "\x1b"
      "E\x00"
      "\x1bp\x00\x19\xfa"
      "\x1dV\x00",
      18);
  const auto input = write("收据.bin", bytes);
  const ProcessOutcome fromFile =
      host({"printer", "--input", text(input), "--paper", "纸.png", "--dots", "384"});
  EXPECT_EQ(fromFile.status, 0) << fromFile.output;
  EXPECT_NE(fromFile.output.find("printer: ESC p (drawer pulse) has no drawer to open\n"),
            std::string::npos)
      << fromFile.output;
  const ProcessOutcome fromInput =
      runProgram(thisProgramFolder() / PQ207_HOST_EXE,
                 {"printer", "--input", "-", "--paper", "input.png", "--dots", "384"}, dir, input);
  EXPECT_EQ(fromInput.status, 0) << fromInput.output;

  const std::string paper = readBytes(dir / cli::pathFromUtf8("纸.png"));
  ASSERT_GE(paper.size(), 24u);
  const auto byteAt = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(paper[i]));
  };
  EXPECT_EQ(byteAt(16) << 24 | byteAt(17) << 16 | byteAt(18) << 8 | byteAt(19), 768u)
      << "384 dots are 768 pixels wide";
  EXPECT_EQ(readBytes(dir / "input.png"), paper);

  EXPECT_EQ(host({"printer", "--input", text(input), "--paper", "p.png", "--dots", "300"}).status,
            2);
  const ProcessOutcome missing = host({"printer", "--input", "none.bin", "--paper", "p.png"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.output, "pq207-host: cannot read none.bin: No such file or directory\n");
  EXPECT_FALSE(fs::exists(dir / "p.png"));
}

TEST_F(CliTest, NewWritesAProjectThatRunsWithTheDriversDefaults) {
  const ProcessOutcome made = host({"new", "新.json", "--driver", "pq207e"});
  EXPECT_EQ(made.status, 0) << made.output;
  const ProcessOutcome run = host({"run", "新.json", "PRINT(Hi)"});
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("PRINT(Hi)  channel 0.0  2 bytes"), std::string::npos) << run.output;
  const ProcessOutcome shown = host({"props", "新.json"});
  EXPECT_NE(shown.output.find("通讯等待时间(ms) = 100  (stored, not read by the driver)\n2  "
                              "printerTimeoutS  打印机超时值(s) = 30\n"),
            std::string::npos)
      << shown.output;

  const std::string before = readBytes(dir / cli::pathFromUtf8("新.json"));
  const ProcessOutcome again = host({"new", "新.json"});
  EXPECT_EQ(again.status, 2);
  EXPECT_EQ(again.output, "pq207-host: 新.json exists already: not overwritten\n");
  EXPECT_EQ(readBytes(dir / cli::pathFromUtf8("新.json")), before);

  const ProcessOutcome badDriver = host({"new", "x.json", "--driver", "pq208"});
  EXPECT_EQ(badDriver.status, 2);
  EXPECT_NE(badDriver.output.find("\"pq207\" (code page 936) or \"pq207e\" (UTF-16)"),
            std::string::npos)
      << badDriver.output;
  EXPECT_FALSE(fs::exists(dir / "x.json"));
}

TEST_F(CliTest, NewWithTtyWritesASerialPort) {
  EXPECT_EQ(host({"new", "s.json", "--tty", "COM3"}).status, 0);
  const auto port = nlohmann::json::parse(readBytes(dir / "s.json"))["port"];
  // The key this system names serial devices by.
  const std::string key = port.contains("tty") ? "tty" : "com";
  EXPECT_EQ(port, (nlohmann::json{{key, "COM3"}, {"baud", 9600}}));
}

TEST_F(CliTest, InfoShowsBothBuilds) {
  const ProcessOutcome o = host({"info"});
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("SvrGetDevInfo(platform 1) -> 1  category \"微型打印机\"  flags 1 1  "
                          "file \"PQ207E.drv\"\n"),
            std::string::npos)
      << o.output;
  EXPECT_NE(o.output.find("SvrDoHelp -> \"PQ207\" topic 2102072502"), std::string::npos);
  EXPECT_NE(o.output.find("SvrExitDevRun"), std::string::npos);
}

}  // namespace
}  // namespace pq207test
