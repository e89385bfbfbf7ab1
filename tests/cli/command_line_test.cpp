// What pq207-host refuses before it loads a driver or runs a command, and the options that stand
// on their own.

#include <algorithm>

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
