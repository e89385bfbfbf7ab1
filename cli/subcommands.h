#pragma once
// What the command line's first word must be: one of the program's subcommands.

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace cli {

// A one-line message naming the first argument that is not an option when it is no subcommand
// of `app`, with the ones there are; empty otherwise. `arguments` begins with the program's
// name.
std::string unknownSubcommand(const CLI::App& app, const std::vector<std::string>& arguments);

}  // namespace cli
