// pq207-host: a command-line host for PQ207 drivers. Shows a driver's identity, configures a
// device's parameters in a project file, and runs commands with a trace and a paper image.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <system_error>
#include <utility>

#include "cli/driver_probe.h"
#include "cli/driver_text.h"
#include "cli/font_choice.h"
#include "cli/new_project.h"
#include "cli/output_paths.h"
#include "cli/parameter_editor.h"
#include "cli/printer_listener.h"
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
    std::cout << "SvrGetDevInfo(platform " << platformIndex << ") -> " << result;
    if (result) {
      std::cout << "  category \"" << escapedForTerminal(shown(category)) << "\"  flags " << flag1
                << " " << flag2 << "  file \"" << escapedForTerminal(shown(file)) << "\"";
    }
    std::cout << "\n";
  }
  platform::CStringT<Ch> name;
  std::int32_t topic = 0;
  driver.svr().doHelp(&name, &topic);
  std::cout << "SvrDoHelp -> \"" << escapedForTerminal(shown(name)) << "\" topic " << topic << "\n";
}

// Runs `work` with the session type of the project's driver.
template <class Work>
int withSession(Project& project, const RunOptions& options, Work work) {
  return withDriverText<Session>(project, work, options);
}

std::vector<std::string> scriptLines(const std::string& path) {
  const std::filesystem::path file = pathFromUtf8(path);
  std::error_code ignored;
  if (std::filesystem::is_directory(file, ignored))
    throw UsageError("cannot read script " + path + ": it is a folder");
  std::ifstream in(file, std::ios::binary);
  if (!in) throw UsageError("cannot read script " + path);
  std::vector<std::string> lines;
  bool firstLine = true;
  for (std::string line; std::getline(in, line);) {
    // Editors that save UTF-8 with a byte order mark put it before the first command.
    if (std::exchange(firstLine, false) && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    lines.push_back(std::move(line));
  }
  if (in.bad()) throw UsageError("cannot read script " + path + " to its end");
  return lines;
}

// The virtual printer on a byte stream: its reports on standard error, 1 when the paper could
// not be made.
int renderPrinterInput(const std::string& input, const std::string& paper,
                       const printer::PrinterConfig& config) {
  std::ifstream file;
  if (input != "-") {
    file.open(pathFromUtf8(input), std::ios::binary);
    if (!file) throw UsageError("cannot read " + input);
  }
  const printer::StreamRender result =
      printer::renderStreamToPng(input == "-" ? std::cin : file, config, paper);
  for (const std::string& report : result.reports)
    std::cerr << "printer: " << escapedForTerminal(report) << "\n";
  if (!result.ok) {
    std::cerr << "pq207-host: " << escapedForTerminal(result.error) << "\n";
    return 1;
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
      ->check(CLI::PositiveNumber);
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

}  // namespace

int main(int argc, char** argv) {
  const StandardStreams streams;
  const std::vector<std::string> arguments = utf8Arguments(argc, argv);
  std::vector<const char*> argumentTexts;
  for (const std::string& argument : arguments) argumentTexts.push_back(argument.c_str());

  CLI::App app{"pq207-host: loads a PQ207 driver as the panel software does"};
  app.require_subcommand(1);
  // A refused argument is echoed: written out, so that it cannot drive the terminal.
  app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
    const CLI::Error shown(e.get_name(), escapedForTerminal(e.what()), e.get_exit_code());
    return CLI::FailureMessage::simple(failed, shown);
  });
  app.set_version_flag("--version", std::string("pq207-host ") + PQ207_VERSION);

  std::string driverName;
  auto* info = app.add_subcommand("info", "the driver's exports, identity and help");
  info->add_option("--driver", driverName, "pq207, pq207e or a driver library path");

  std::string projectFile;
  std::vector<std::string> settings;
  bool raw = false;
  auto* props = app.add_subcommand("props", "show (and --set) the device parameters of a project");
  props->add_option("project", projectFile, "project file (JSON)")->required();
  props->add_option("--set", settings, "KEY=VALUE: a parameter by name, index or short name");
  props->add_flag("--raw", raw, "hand --set values to the driver as typed, unchecked");

  std::string newDriver = "pq207";
  std::string newSerial;
  auto* create = app.add_subcommand("new", "write a new project with the defaults");
  create->add_option("project", projectFile, "project file (JSON) to write")->required();
  create->add_option("--driver", newDriver, "pq207 or pq207e");
  create->add_option("--tty", newSerial, "a serial device instead of the virtual port");

  std::vector<std::string> commands;
  std::string script;
  RunOptions options;
  auto* run = app.add_subcommand("run", "run commands on a project's device");
  run->add_option("project", projectFile, "project file (JSON)")->required();
  run->add_option("commands", commands, "command texts, e.g. 'PRINT(Hello)'");
  run->add_option("--script", script, "file of command lines (# and blank lines skipped)");
  run->add_option("--trace", options.tracePath, "write a JSON Lines trace of the port");
  run->add_option("--paper", options.paperPath, "render the virtual printer's paper as PNG");
  run->add_flag("--real-time", options.realTime, "pace on the real clock");
  run->add_option("--font", options.fontPath, fontHelp);

  PrinterOptions printerOptions;
  auto* printerCommand = addPrinterCommand(app, printerOptions);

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

  try {
    if (info->parsed()) {
      const std::vector<std::string> names = driverName.empty()
                                                 ? std::vector<std::string>{"pq207", "pq207e"}
                                                 : std::vector<std::string>{driverName};
      for (const std::string& name : names) {
        Project project;
        project.driver = name == "pq207" || name == "pq207e"
                             ? name
                             : utf8Text(std::filesystem::absolute(pathFromUtf8(name)));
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

    if (printerCommand->parsed()) return runPrinter(printerOptions);

    if (create->parsed()) {
      writeNewProject(pathFromUtf8(projectFile), newDriver, newSerial);
      std::cout << "wrote " << escapedForTerminal(projectFile) << "\n";
      return 0;
    }

    // Held from the read to the save, so a concurrent --set is neither lost nor undone.
    std::optional<ProjectLock> saving;
    if (props->parsed() && !settings.empty()) saving.emplace(pathFromUtf8(projectFile));
    Project project = loadProject(pathFromUtf8(projectFile));
    if (props->parsed()) {
      return withDriverText<ParameterEditor>(project, [&](auto& editor) {
        if (!settings.empty()) {
          const ParameterEdit edit = editor.apply(settings, raw);
          saveProjectParams(pathFromUtf8(projectFile), edit.bytes);
          for (const std::string& warning : edit.warnings) {
            std::cerr << "pq207-host: warning: " << escapedForTerminal(warning) << "\n";
          }
          std::cout << "saved " << escapedForTerminal(projectFile) << "\n";
        }
        editor.show(std::cout);
        return 0;
      });
    }

    checkOutputPaths(options, project.file,
                     script.empty() ? std::filesystem::path() : pathFromUtf8(script));
    if (!script.empty()) {
      auto lines = scriptLines(script);
      if (lines.empty()) throw UsageError("nothing to run: " + script + " holds no commands");
      commands.insert(commands.end(), std::make_move_iterator(lines.begin()),
                      std::make_move_iterator(lines.end()));
    }
    if (commands.empty()) throw UsageError("nothing to run: give commands or --script");
    requireReachable(project, options);
    options.showProgress = streams.showProgress();
    return withSession(project, options, [&](auto& session) {
      if (!session.portWarning().empty())
        std::cerr << "pq207-host: warning: " << escapedForTerminal(session.portWarning()) << "\n";
      int status = 0;
      for (std::string& command : commands) {
        const CommandOutcome outcome = session.runCommand(command);
        std::cout << shortenedForTerminal(command) << "  channel " << std::fixed
                  << std::setprecision(1) << outcome.channel << "  ";
        if (outcome.bytes) std::cout << *outcome.bytes << " bytes  ";
        std::cout << outcome.elapsedMs << " ms";
        if (!outcome.remark.why.empty())
          std::cout << "  — why: " << escapedForTerminal(outcome.remark.why);
        if (!outcome.remark.warning.empty())
          std::cout << "  — warning: " << escapedForTerminal(outcome.remark.warning);
        std::cout << "\n";
        if (outcome.channel != 0.0) status = 1;
        std::string().swap(command);  // a long script keeps no command it has run
      }
      session.finish(std::cerr);
      if (!options.paperPath.empty())
        std::cout << "paper: " << escapedForTerminal(options.paperPath) << "\n";
      return status;
    });
  } catch (const UsageError& e) {
    std::cerr << "pq207-host: " << escapedForTerminal(e.what()) << "\n";
    return exitUsage;
  } catch (const host::HostError& e) {
    std::cerr << "pq207-host: " << escapedForTerminal(e.what()) << "\n";
    return exitUsage;
  } catch (const std::exception& e) {
    std::cerr << "pq207-host: " << escapedForTerminal(e.what()) << "\n";
    return exitUsage;
  }
}
