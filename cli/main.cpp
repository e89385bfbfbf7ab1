// pq207-host: a command-line host for PQ207 drivers. Shows a driver's identity, configures a
// device's parameters in a project file, and runs commands with a trace and a paper image.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/driver_probe.h"
#include "cli/driver_text.h"
#include "cli/file_reason.h"
#include "cli/font_choice.h"
#include "cli/new_project.h"
#include "cli/output_paths.h"
#include "cli/parameter_editor.h"
#include "cli/printer_listener.h"
#include "cli/script_lines.h"
#include "cli/session.h"
#include "cli/shown_text.h"
#include "cli/subcommands.h"
#include "cli/system.h"
#include "cli/utf8_path.h"
#include "printer/render_stream.h"

namespace {

using namespace cli;

constexpr int exitUsage = 2;

template <class Ch>
void showInfo(const std::string& path) {
  host::DriverLibrary<Ch> driver(path);
  std::cout << "library  " << escapedForTerminal(path) << "\n"
            << "texts    " << (std::is_same_v<Ch, char> ? "code page 936" : "UTF-16") << "\n"
            << "exports ";
  for (auto name : svrExportNames) std::cout << " " << name;
  std::cout << "\n";
  for (std::int32_t platformIndex : {0, 1}) {
    platform::CStringT<Ch> category, file;
    std::int32_t flag1 = 0, flag2 = 0;
    const auto result = driver.svr().getDevInfo(&category, &flag1, &flag2, platformIndex, &file);
    std::cout << svrName(SvrEntry::getDevInfo) << "(platform " << platformIndex << ") -> "
              << result;
    // The UTF-16 build answers as its Windows CE original did.
    if (!result && !std::is_same_v<Ch, char>) std::cout << "  (the Windows CE build's answer)";
    if (result) {
      std::cout << "  category \"" << escapedForTerminal(shown(category)) << "\"  flags " << flag1
                << " " << flag2 << "  file \"" << escapedForTerminal(shown(file)) << "\"";
    }
    std::cout << "\n";
  }
  platform::CStringT<Ch> name;
  std::int32_t topic = 0;
  driver.svr().doHelp(&name, &topic);
  std::cout << svrName(SvrEntry::doHelp) << " -> \"" << escapedForTerminal(shown(name))
            << "\" topic " << topic << "\n";
}

// A driver library by its path, or by a bare name that is not in the working folder: the one
// beside the program.
std::filesystem::path driverFile(const std::string& name) {
  const std::filesystem::path given = pathFromUtf8(name);
  std::error_code ignored;
  if (given.has_parent_path() || std::filesystem::exists(given, ignored))
    return std::filesystem::absolute(given);
  const std::filesystem::path beside = programFolder() / given;
  return std::filesystem::exists(beside, ignored) ? beside : std::filesystem::absolute(given);
}

// Runs `work` with the session type of the project's driver.
template <class Work>
int withSession(Project& project, const RunOptions& options, Work work) {
  return withDriverText<Session>(project, work, options);
}

// The virtual printer on a byte stream: its reports on standard error, 2 when the paper could
// not be made, as for every file the host writes.
int renderPrinterInput(const std::string& input, const std::string& paper,
                       const printer::PrinterConfig& config) {
  std::ifstream file;
  if (input != "-") {
    const std::filesystem::path path = pathFromUtf8(input);
    // A folder opens as a file on some systems, and fails only when read.
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored))
      throw UsageError("cannot read " + input + ": it is a folder");
    file.open(path, std::ios::binary);
    if (!file) throw UsageError("cannot read " + input + ": " + readFailure(path));
  }
  const printer::StreamRender result =
      printer::renderStreamToPng(input == "-" ? std::cin : file, config, paper);
  for (const std::string& report : result.reports)
    std::cerr << "printer: " << escapedForTerminal(report) << "\n";
  if (!result.ok) {
    std::cerr << "pq207-host: " << escapedForTerminal(result.error) << "\n";
    return 2;
  }
  std::cout << "paper: " << escapedForTerminal(paper) << "\n";
  return 0;
}

constexpr const char* fontHelp =
    "the paper's font (a hex font file); default: $PQ207_FONT, the program's own copy, the "
    "system's unifont";

struct PrinterOptions {
  std::string input;
  std::string paper;
  int dots = 240;
  std::string model = "micro";
  std::size_t paperEndAfter = 0;
  std::string comPort;
  bool once = false;
  std::string font;
};

CLI::App* addPrinterCommand(CLI::App& app, PrinterOptions& o) {
  auto* command = app.add_subcommand(
      "printer",
      "render a stream of printer bytes on the virtual printer: from --input, or else what is "
      "written to a pseudo-terminal it opens (or a COM port, --com), until Ctrl-C");
  auto* input =
      command->add_option("--input", o.input, "the bytes: a file, or - for standard input");
  command->add_option("--paper", o.paper, "the paper as PNG")->required();
  command->add_option("--dots", o.dots, "dots in a line: 240, 384 (58 mm) or 576 (80 mm)")
      ->check(CLI::IsMember({240, 384, 576}));
  command
      ->add_option("--model", o.model,
                   "micro (the driver's micro printer) or receipt (a thermal receipt printer)")
      ->check(CLI::IsMember({"micro", "receipt"}));
  command
      ->add_option("--paper-end-after", o.paperEndAfter,
                   "the roll ends after ROWS dot rows: the paper sensor reports it, printing stops")
      ->check(CLI::Range(std::size_t{1}, std::numeric_limits<std::size_t>::max()));
  auto* com = command
                  ->add_option("--com", o.comPort,
                               "listen on a Windows COM port (COM5) instead of a pseudo-terminal")
                  ->excludes(input);
  command->add_flag("--once", o.once, "end when the first writer closes the pseudo-terminal")
      ->excludes(input)
      ->excludes(com);
  command->add_option("--font", o.font, fontHelp);
  return command;
}

int runPrinter(const PrinterOptions& o) {
  checkOutputPath("--paper", o.paper);
  printer::PrinterConfig config;
  config.width = printer::paperWidthForDots(o.dots);
  config.model = o.model == "receipt" ? printer::Model::Receipt : printer::Model::Micro;
  if (o.paperEndAfter > 0) config.maxRows = o.paperEndAfter;
  config.fontPaths = fontSearchPaths(o.font);
  if (!o.input.empty()) return renderPrinterInput(o.input, o.paper, config);
  if (!o.comPort.empty()) return listenOnComPort(config, o.comPort, o.paper, std::cout, std::cerr);
  return listenOnPseudoTerminal(config, o.paper, o.once, std::cout, std::cerr);
}

// Everything the command line can give, each subcommand reading its own.
struct Arguments {
  std::string driverName;
  std::string projectFile;
  std::vector<std::string> settings;
  bool raw = false;
  std::string newDriver = "pq207";
  std::string newSerial;
  std::vector<std::string> commands;
  std::string script;
  RunOptions run;
  PrinterOptions printer;
};

struct Subcommands {
  CLI::App* info;
  CLI::App* props;
  CLI::App* create;
  CLI::App* run;
  CLI::App* printer;
};

Subcommands defineSubcommands(CLI::App& app, Arguments& a) {
  Subcommands s{};
  s.info = app.add_subcommand("info", "the driver's exports, identity and help");
  s.info->add_option("--driver", a.driverName, "pq207, pq207e or a driver library path");

  s.props = app.add_subcommand("props", "show (and --set) the device parameters of a project");
  s.props->add_option("project", a.projectFile, "project file (JSON)")->required();
  s.props->add_option("--set", a.settings, "KEY=VALUE: a parameter by name, index or short name");
  s.props->add_flag("--raw", a.raw, "hand --set values to the driver as typed, unchecked");

  s.create = app.add_subcommand("new", "write a new project with the defaults");
  s.create->add_option("project", a.projectFile, "project file (JSON) to write")->required();
  s.create->add_option("--driver", a.newDriver, "pq207 or pq207e");
  s.create->add_option("--tty", a.newSerial, "a serial device instead of the virtual port");

  s.run = app.add_subcommand("run", "run commands on a project's device");
  s.run->add_option("project", a.projectFile, "project file (JSON)")->required();
  s.run->add_option("commands", a.commands, "command texts, e.g. 'PRINT(Hello)'");
  s.run->add_option("--script", a.script, "file of command lines (# and blank lines skipped)");
  s.run->add_option("--trace", a.run.tracePath, "write a JSON Lines trace of the port");
  s.run->add_option("--paper", a.run.paperPath, "render the virtual printer's paper as PNG");
  s.run->add_flag("--real-time", a.run.realTime, "pace on the real clock");
  s.run->add_option("--font", a.run.fontPath, fontHelp);

  s.printer = addPrinterCommand(app, a.printer);
  return s;
}

int infoCommand(const Arguments& a) {
  const std::vector<std::string> names = a.driverName.empty()
                                             ? std::vector<std::string>{"pq207", "pq207e"}
                                             : std::vector<std::string>{a.driverName};
  for (const std::string& name : names) {
    Project project;
    project.driver = name == "pq207" || name == "pq207e" ? name : utf8Text(driverFile(name));
    const std::string path = utf8Text(driverPath(project));
    if (driverUsesUtf16(project)) {
      showInfo<char16_t>(path);
    } else {
      showInfo<char>(path);
    }
    std::cout << "\n";
  }
  return 0;
}

int newCommand(const Arguments& a) {
  writeNewProject(pathFromUtf8(a.projectFile), a.newDriver, a.newSerial);
  std::cout << "wrote " << escapedForTerminal(a.projectFile) << "\n";
  return 0;
}

int propsCommand(const Arguments& a) {
  // Held from the read to the save, so a concurrent --set is neither lost nor undone.
  std::optional<ProjectLock> saving;
  if (!a.settings.empty()) saving.emplace(pathFromUtf8(a.projectFile));
  Project project = loadProject(pathFromUtf8(a.projectFile));
  return withDriverText<ParameterEditor>(project, [&](auto& editor) {
    if (!a.settings.empty()) {
      const ParameterEdit edit = editor.apply(a.settings, a.raw);
      saveProjectParams(pathFromUtf8(a.projectFile), edit.bytes);
      for (const std::string& warning : edit.warnings) {
        std::cerr << "pq207-host: warning: " << escapedForTerminal(warning) << "\n";
      }
      std::cout << "saved " << escapedForTerminal(a.projectFile) << "\n";
    }
    editor.show(std::cout);
    return 0;
  });
}

// The run line of one command: its text, the channel, what was sent and how long it took; the
// reason of a failed script command starts with where it is in the script.
void showOutcome(const std::string& command, const CommandOutcome& outcome,
                 const std::string& origin) {
  std::cout << shortenedForTerminal(command) << "  channel " << std::fixed << std::setprecision(1)
            << outcome.channel << "  ";
  if (outcome.bytes) std::cout << *outcome.bytes << " bytes  ";
  std::cout << outcome.elapsedMs << " ms";
  if (!outcome.remark.why.empty())
    std::cout << "  — why: " << origin << escapedForTerminal(outcome.remark.why);
  if (!outcome.remark.warning.empty())
    std::cout << "  — warning: " << escapedForTerminal(outcome.remark.warning);
  std::cout << "\n";
}

// The commands of the command line, then the script's.
std::vector<CommandLine> commandsToRun(Arguments& a) {
  std::vector<CommandLine> commands;
  for (std::string& command : a.commands) commands.push_back({std::move(command)});
  if (!a.script.empty()) {
    auto lines = scriptLines(a.script);
    if (lines.empty()) throw UsageError("nothing to run: " + a.script + " holds no commands");
    commands.insert(commands.end(), std::make_move_iterator(lines.begin()),
                    std::make_move_iterator(lines.end()));
  }
  if (commands.empty()) throw UsageError("nothing to run: give commands or --script");
  return commands;
}

int runCommands(Arguments& a, const StandardStreams& streams) {
  Project project = loadProject(pathFromUtf8(a.projectFile));
  checkOutputPaths(a.run, project.file,
                   a.script.empty() ? std::filesystem::path() : pathFromUtf8(a.script));
  std::vector<CommandLine> commands = commandsToRun(a);
  const std::string script = escapedForTerminal(a.script);
  requireReachable(project, a.run);
  a.run.showProgress = streams.showProgress();
  return withSession(project, a.run, [&](auto& session) {
    for (const std::string& warning : session.startWarnings())
      std::cerr << "pq207-host: warning: " << escapedForTerminal(warning) << "\n";
    int status = 0;
    for (CommandLine& command : commands) {
      const CommandOutcome outcome = session.runCommand(command.text);
      const std::string origin =
          command.scriptLine ? script + ":" + std::to_string(command.scriptLine) + ": " : "";
      showOutcome(command.text, outcome, origin);
      if (outcome.channel != 0.0) status = 1;
      std::string().swap(command.text);  // a long script keeps no command it has run
    }
    session.finish(std::cerr);
    if (!a.run.paperPath.empty())
      std::cout << "paper: " << escapedForTerminal(a.run.paperPath) << "\n";
    return status;
  });
}

int runSubcommand(const Subcommands& s, Arguments& a, const StandardStreams& streams) {
  if (s.info->parsed()) return infoCommand(a);
  if (s.printer->parsed()) return runPrinter(a.printer);
  if (s.create->parsed()) return newCommand(a);
  if (s.props->parsed()) return propsCommand(a);
  return runCommands(a, streams);
}

}  // namespace

// What can throw before the first `try` (an allocation failure, or CLI11 refusing how the options
// are defined) is a fault of the program, which ends it as an uncaught exception would.
// NOLINTNEXTLINE(bugprone-exception-escape)
int main(int argc, char** argv) {
  const StandardStreams streams;
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::vector<const char*> argumentTexts;
  argumentTexts.reserve(arguments.size());
  for (const std::string& argument : arguments) argumentTexts.push_back(argument.c_str());

  CLI::App app{"pq207-host: loads a PQ207 driver as the panel software does"};
  app.require_subcommand(1);
  // An argument that starts with "/" is a path or a command, never an option, on every system.
  app.allow_windows_style_options(false);
  // A refused argument is echoed: written out, so that it cannot drive the terminal.
  app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
    const CLI::Error shown(e.get_name(), "pq207-host: " + escapedForTerminal(e.what()),
                           e.get_exit_code());
    return CLI::FailureMessage::simple(failed, shown);
  });
  app.set_version_flag("--version", std::string("pq207-host ") + PQ207_VERSION);
  Arguments parsed;
  const Subcommands subcommands = defineSubcommands(app, parsed);

  if (const std::string unknown = unknownSubcommand(app, arguments); !unknown.empty()) {
    std::cerr << "pq207-host: " << escapedForTerminal(unknown) << "\n";
    return exitUsage;
  }
  try {
    app.parse(static_cast<int>(argumentTexts.size()), argumentTexts.data());
  } catch (const CLI::ParseError& e) {
    const int code = app.exit(e);
    return code == 0 ? 0 : exitUsage;
  }
  // A fault in the project, the command line or the driver (UsageError, host::HostError) and
  // whatever else stops a subcommand: one line, and the usage status.
  try {
    return runSubcommand(subcommands, parsed, streams);
  } catch (const std::exception& e) {
    std::cerr << "pq207-host: " << escapedForTerminal(e.what()) << "\n";
    return exitUsage;
  }
}
