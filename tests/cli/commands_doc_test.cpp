// The examples of docs/commands.md, run through the host with both drivers: each ```example
// block holds an optional "project {...}" line (the project's keys besides "driver"), an
// optional "driver pq207" or "driver pq207e" line for an example of one build, and command lines
// "COMMAND => WHAT IT SENDS", where what it sends is "nothing" or, separated by " | ", each
// port write as hex bytes and each pause as "pause MS", then "; channel 1.0" for a command that
// fails. The reference cannot say what the driver does not do.

#include "cli_fixture.h"

namespace pq207test {
namespace {

struct Example {
  int line;  // in the document, for the failure message
  std::string command;
  std::vector<std::string> sends = {};
  std::string channel = "0.0";
};

struct ExampleBlock {
  int line;
  std::string project = "{}";
  std::vector<std::string> drivers{"pq207", "pq207e"};
  std::vector<Example> examples = {};
};

std::vector<std::string> splitOn(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos;) {
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

Example exampleLine(const std::string& line, int number) {
  const std::size_t arrow = line.find(" => ");
  if (arrow == std::string::npos) ADD_FAILURE() << "commands.md:" << number << ": no \" => \"";
  Example e{number, line.substr(0, arrow), {}};
  std::string sends = arrow == std::string::npos ? "" : line.substr(arrow + 4);
  if (const std::size_t channel = sends.find("; channel "); channel != std::string::npos) {
    e.channel = sends.substr(channel + 10);
    sends.erase(channel);
  }
  while (!e.command.empty() && e.command.back() == ' ') e.command.pop_back();
  if (sends != "nothing") e.sends = splitOn(sends, " | ");
  return e;
}

std::vector<ExampleBlock> exampleBlocks(const std::string& document) {
  std::vector<ExampleBlock> blocks;
  std::istringstream in(document);
  bool inside = false;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!inside) {
      inside = line == "```example";
      if (inside) blocks.push_back({number});
      continue;
    }
    if (line == "```") {
      inside = false;
    } else if (line.starts_with("project ")) {
      blocks.back().project = line.substr(8);
    } else if (line.starts_with("driver ")) {
      blocks.back().drivers = {line.substr(7)};
    } else if (!line.empty()) {
      blocks.back().examples.push_back(exampleLine(line, number));
    }
  }
  return blocks;
}

// What each command of the trace sent, in the notation of the examples, and its channel.
std::vector<std::pair<std::vector<std::string>, std::string>> sentPerCommand(
    const std::string& trace) {
  std::vector<std::pair<std::vector<std::string>, std::string>> commands;
  for (const nlohmann::json& event : jsonLines(trace)) {
    const std::string kind = event.value("event", "");
    if (kind == "command") commands.emplace_back();
    if (commands.empty()) continue;
    if (kind == "sleep") {
      commands.back().first.push_back("pause " + std::to_string(event["ms"].get<int>()));
    } else if (kind == "write") {
      const std::string hex = event["hex"];
      std::string bytes;
      for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes += (i == 0 ? "" : " ") + hex.substr(i, 2);
      commands.back().first.push_back(bytes.empty() ? "()" : bytes);
    } else if (kind == "result") {
      char channel[16];
      std::snprintf(channel, sizeof channel, "%.1f", event["channel"].get<double>());
      commands.back().second = channel;
    }
  }
  return commands;
}

TEST_F(CliTest, CommandReferenceExamplesAreWhatTheDriversSend) {
  const std::string document = readBytes(fs::path(PQ207_DOCS) / "commands.md");
  // The screen the examples name: 24 x 16 pixels (traces/savescreen/screen.png).
  writeBytes(dir / "screen.png", readBytes(fs::path(PQ207_CLI_TRACES) / "savescreen/screen.png"));
  const std::vector<ExampleBlock> blocks = exampleBlocks(document);
  ASSERT_GE(blocks.size(), 10u) << "the reference has lost its examples";
  for (const ExampleBlock& block : blocks) {
    for (const std::string& driver : block.drivers) {
      SCOPED_TRACE("commands.md:" + std::to_string(block.line) + " " + driver);
      nlohmann::json project = nlohmann::json::parse(block.project);
      project["driver"] = driver;
      std::vector<std::string> arguments{"run", text(write("p.json", project.dump()))};
      for (const Example& e : block.examples) arguments.push_back(e.command);
      arguments.insert(arguments.end(), {"--trace", "t.jsonl"});
      const ProcessOutcome o = host(arguments);
      ASSERT_NE(o.status, 2) << o.output;
      const auto sent = sentPerCommand(readBytes(dir / "t.jsonl"));
      ASSERT_EQ(sent.size(), block.examples.size()) << o.output;
      for (std::size_t i = 0; i < sent.size(); ++i) {
        const Example& e = block.examples[i];
        EXPECT_EQ(sent[i].first, e.sends) << "commands.md:" << e.line << ": " << e.command;
        EXPECT_EQ(sent[i].second, e.channel) << "commands.md:" << e.line << ": " << e.command;
      }
    }
  }
}

}  // namespace
}  // namespace pq207test
