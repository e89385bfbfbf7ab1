// The traces, outputs and files the Linux host wrote for a handful of runs (traces/), which the
// host must write again byte for byte on every system.

#include "cli_fixture.h"

namespace pq207test {
namespace {

struct GoldenRun {
  const char* name;
  int status;
  friend void PrintTo(const GoldenRun& run, std::ostream* out) { *out << run.name; }
};

class CliGoldenTrace : public CliTest, public ::testing::WithParamInterface<GoldenRun> {};

std::vector<std::string> argumentLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::istringstream in(readBytes(file));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST_P(CliGoldenTrace, HostWritesWhatTheLinuxHostWrote) {
  const fs::path fixture = fs::path(PQ207_CLI_TRACES) / GetParam().name;
  // The inputs go into the working folder, the project under a Chinese name.
  for (const auto& entry : fs::directory_iterator(fixture)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "args.txt") continue;
    writeBytes(dir / (name == "project.json" ? cli::pathFromUtf8("项目.json") : fs::path(name)),
               readBytes(entry.path()));
  }
  std::vector<std::string> arguments{"run", "项目.json"};
  for (const std::string& line : argumentLines(fixture / "args.txt")) arguments.push_back(line);
  arguments.insert(arguments.end(), {"--trace", "trace.jsonl"});

  const ProcessOutcome o = host(arguments);
  EXPECT_EQ(o.status, GetParam().status) << o.output;
  EXPECT_EQ(o.output, readBytes(fixture / "expected/output.txt"));
  for (const auto& expected : fs::directory_iterator(fixture / "expected")) {
    const std::string name = expected.path().filename().string();
    if (name == "output.txt") continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(readBytes(dir / name), readBytes(expected.path()));
  }
}

// A printer without a buffer paced on the virtual clock, with its paper; control sequences by
// name; Chinese data objects, arguments and script lines through both text types; a failing
// write and an unknown command; a screen print whose file lands in the working folder.
INSTANTIATE_TEST_SUITE_P(Runs, CliGoldenTrace,
                         ::testing::Values(GoldenRun{"pacing", 0}, GoldenRun{"controls", 0},
                                           GoldenRun{"chinese", 0}, GoldenRun{"chinese_wide", 0},
                                           GoldenRun{"failing", 1}, GoldenRun{"savescreen", 0}),
                         caseName);

}  // namespace
}  // namespace pq207test
