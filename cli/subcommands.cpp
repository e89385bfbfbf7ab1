#include "cli/subcommands.h"

namespace cli {

std::string unknownSubcommand(const CLI::App& app, const std::vector<std::string>& arguments) {
  const auto all = app.get_subcommands([](const CLI::App*) { return true; });
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& word = arguments[i];
    if (word.starts_with('-')) continue;  // the program's own options take no values
    std::string names;
    for (const CLI::App* subcommand : all) {
      if (subcommand->get_name() == word) return {};
      names += (names.empty() ? "" : ", ") + subcommand->get_name();
    }
    return "unknown subcommand \"" + word + "\"; the subcommands are " + names;
  }
  return {};
}

}  // namespace cli
