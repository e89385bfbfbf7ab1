// What pq207-host refuses before it loads a driver or runs a command, and the options that stand
// on their own.

#include <algorithm>

#include "cli/system.h"
#include "cli_fixture.h"

namespace pq207test {
namespace {

TEST_F(CliTest, VersionIsTheHosts) {
  const ProcessOutcome o = host({"--version"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.output, std::string("pq207-host ") + PQ207_HOST_VERSION + "\n");
}

TEST_F(CliTest, UnknownSubcommandIsNamedWithTheValidOnes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string word;
  };
  const Case cases[] = {
      {{"frobnicate"}, "frobnicate"},
      {{"--help-me", "prop", "p.json"}, "prop"},  // the first word that is not an option
  };
  for (const Case& c : cases) {
    const ProcessOutcome o = host(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.output, "pq207-host: unknown subcommand \"" + c.word +
                            "\"; the subcommands are info, props, new, run, printer\n");
  }
}

// Whatever a refusal echoes of the arguments (an option, a path, a driver name) reaches the
// terminal with its control characters written out.
TEST_F(CliTest, RefusalsEchoArgumentsWrittenOut) {
  const std::string red = "\x1b[31m";
  const std::vector<std::vector<std::string>> cases = {
      {"run", "p.json", "--" + red},
      {red},
      {"run", text(dir / (red + ".json")), "PRINT(x)"},
      {"info", "--driver", red + "x"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    const ProcessOutcome o = host(arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.output.find('\x1b'), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("\\x1b[31m"), std::string::npos) << o.output;
  }
}

TEST_F(CliTest, DriverThatIsNoLibraryListsTheValidOnes) {
  const std::string valid = "a driver is \"pq207\", \"pq207e\" or the path of a driver library";
  const auto project = text(write("p.json", R"({"driver": "pq207x"})"));
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"info", "--driver", "pq207x"},
        {"props", project},
        {"run", project, "PRINT(x)"}}) {
    SCOPED_TRACE(arguments.front());
    const ProcessOutcome o = host(arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.output.find("no driver library "), std::string::npos) << o.output;
    EXPECT_NE(o.output.find("pq207x: " + valid + "\n"), std::string::npos) << o.output;
  }
}

TEST_F(CliTest, RunWithoutCommandsToReadIsRefused) {
  const auto project = text(write("p.json", "{}"));
  const auto empty = text(write("empty.txt", ""));
  const auto comments = text(write("comments.txt", "# nothing\n\n   \n"));
  fs::create_directory(dir / "folder");
  const auto aFolder = text(dir / "folder");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  const Case cases[] = {
      {{"run", project}, "nothing to run: give commands or --script"},
      {{"run", project, "--script", empty}, "nothing to run: " + empty + " holds no commands"},
      {{"run", project, "--script", comments},
       "nothing to run: " + comments + " holds no commands"},
      {{"run", project, "--script", aFolder}, "cannot read script " + aFolder + ": it is a folder"},
      {{"run", aFolder, "PRINT(x)"}, "cannot read project " + aFolder + ": it is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    const ProcessOutcome o = host(c.arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.output, "pq207-host: " + c.message + "\n");
  }
}

// Every refusal is one line after the host's name, CLI11's own included, and one of a file names
// the system's reason: a folder is said to be a folder.
TEST_F(CliTest, RefusalsNameTheSystemsReason) {
  fs::create_directory(dir / "folder");
  const auto project = text(write("p.json", "{}"));
  const auto aFolder = text(dir / "folder");
  const auto missing = text(dir / "missing.json");
  const auto nowhere = text(dir / "no folder" / "p.json");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;  // the start of the line after "pq207-host: "
  };
  const std::vector<Case> cases = {
      {{"run", missing, "PRINT(x)"}, "cannot read project " + missing + ": "},
      {{"props", missing, "--set", "1=5"}, "cannot read project " + missing + ": "},
      {{"new", nowhere}, "cannot write " + nowhere + ": "},
      {{"run", project, "--script", "absent.txt"}, "cannot read script absent.txt: "},
      {{"printer", "--input", aFolder, "--paper", "p.png"},
       "cannot read " + aFolder + ": it is a folder"},
      {{"printer", "--input", "absent.bin", "--paper", "p.png"}, "cannot read absent.bin: "},
      {{"new", aFolder}, "cannot write " + aFolder + ": it is a folder"},
      {{"info", "--driver", aFolder}, "no driver library " + aFolder + ": it is a folder"},
      {{"info", "--bogus"}, "The following argument was not expected: --bogus"},
      {{"run", project, "--trace"}, "--trace: 1 required TEXT missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const ProcessOutcome o = host(c.arguments);
    EXPECT_EQ(o.status, 2);
    ASSERT_EQ(o.output.rfind("pq207-host: " + c.message, 0), 0u) << o.output;
    const std::string line = o.output.substr(0, o.output.find('\n'));
    // After ": " the system's words, which differ between systems but are never missing.
    if (c.message.ends_with(": ")) {
      EXPECT_GT(line.size(), 12 + c.message.size()) << o.output;
    }
  }
}

// An argument that starts with "/" is no option, on Windows too: here a command, which fails.
TEST_F(CliTest, SlashArgumentsAreNoOptions) {
  const auto project = text(write("p.json", "{}"));
  const ProcessOutcome o = host({"run", project, "/PRINT(x)"});
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_EQ(o.output.rfind("/PRINT(x)  channel 1.0", 0), 0u) << o.output;
}

// A failed command of a script says where in the script it is.
TEST_F(CliTest, ScriptFailuresNameTheirLine) {
  const auto project = text(write("p.json", "{}"));
  write("s.txt", "# a comment\nPRINT(x)\n\nFEED(3)\n");
  const ProcessOutcome o = host({"run", project, "SET(x)", "--script", "s.txt"});
  EXPECT_EQ(o.status, 1) << o.output;
  EXPECT_NE(o.output.find("— why: \"x\" is no data object"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("PRINT(x)  channel 0.0  1 bytes  0 ms\n"), std::string::npos) << o.output;
  EXPECT_NE(o.output.find("— why: s.txt:4: \"FEED\" is no command"), std::string::npos) << o.output;
}

// Each system's serial ports by its own key: the other system's is refused with one line.
TEST_F(CliTest, SerialPortsOfTheOtherSystemAreRefused) {
  const bool windows = cli::serialPortKey() == "com";
  const auto project = text(write(
      "p.json", windows ? R"({"port": {"tty": "/dev/ttyS0"}})" : R"({"port": {"com": "COM1"}})"));
  const ProcessOutcome o = host({"run", project, "PRINT(x)"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output, "pq207-host: " + project +
                          (windows ? ": port.tty: this system names its serial ports by \"com\", "
                                     "e.g. \"COM1\" (line 1, column 18)\n"
                                   : ": port.com: this system names its serial ports by \"tty\", a "
                                     "device path, e.g. \"/dev/ttyS0\" (line 1, column 18)\n"));
}

// A driver named without a folder is looked for beside the program when the working folder has
// none of that name; the UTF-16 build's identity answer is said to be its Windows CE original's.
TEST_F(CliTest, InfoFindsADriverBesideTheProgramAndSaysWhoseAnswerItIs) {
  const ProcessOutcome o = host({"info", "--driver", PQ207_WIDE_DRIVER});
  EXPECT_EQ(o.status, 0) << o.output;
  EXPECT_NE(o.output.find("library  " + besideTests(PQ207_WIDE_DRIVER) + "\n"), std::string::npos)
      << o.output;
  EXPECT_NE(o.output.find("SvrGetDevInfo(platform 0) -> 0  (the Windows CE build's answer)\n"),
            std::string::npos)
      << o.output;
}

// The checks come before the driver loads: the project names a library without the entry
// points, which would be the refusal otherwise.
TEST_F(CliTest, TraceAndPaperAreCheckedBeforeAnythingRuns) {
  fs::create_directory(dir / "folder");
  const std::string content = nlohmann::json{{"driver", besideTests(PQ207_NOT_A_DRIVER)}}.dump();
  const auto project = write("p.json", content);
  const auto script = write("s.txt", "PRINT(y)\n");
  struct Case {
    std::vector<std::string> options;
    std::string message;
  };
  const Case cases[] = {
      {{"--script", "s.txt", "--paper", "s.txt"}, "--paper s.txt is the script"},
      {{"--trace", "out.bin", "--paper", "./out.bin"},
       "--trace and --paper name the same file out.bin"},
      {{"--trace", "missing/t.jsonl"}, "--trace missing/t.jsonl: no folder "},
      {{"--paper", "missing/p.png"}, "--paper missing/p.png: no folder "},
      {{"--paper", "p.json"}, "--paper p.json is the project file"},
      {{"--trace", text(project)}, "--trace " + text(project) + " is the project file"},
      {{"--trace", "folder"}, "--trace folder is a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    std::vector<std::string> arguments{"run", text(project), "PRINT(x)"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    const ProcessOutcome o = host(arguments);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.output.rfind("pq207-host: " + c.message, 0), 0u) << o.output;
    EXPECT_EQ(std::count(o.output.begin(), o.output.end(), '\n'), 1) << o.output;
    EXPECT_EQ(readBytes(project), content);
    EXPECT_EQ(readBytes(script), "PRINT(y)\n");
  }
  // Nothing was written or left behind, not even the probe of whether a folder can be written.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 3);
}

// Before a byte is read, so a long stream is never rendered for a paper that cannot be saved.
TEST_F(CliTest, PrinterPaperIsCheckedBeforeTheInput) {
  const ProcessOutcome o = host({"printer", "--input", "absent.bin", "--paper", "missing/p.png"});
  EXPECT_EQ(o.status, 2);
  EXPECT_EQ(o.output.rfind("pq207-host: --paper missing/p.png: no folder ", 0), 0u) << o.output;
}

}  // namespace
}  // namespace pq207test
