#pragma once
// A new project file for one device, with the reader's defaults.

#include <filesystem>
#include <string>

namespace cli {

// Writes a project for the bundled driver `driver` ("pq207" or "pq207e") on the virtual port,
// or on the serial device `serial` when one is named (a tty path, taken relative to the project
// file, or a COM port name on Windows). "params" is left out: the driver then starts from its
// own defaults. Throws UsageError when the file exists or the driver is not a bundled one.
void writeNewProject(const std::filesystem::path& file, const std::string& driver,
                     const std::string& serial);

}  // namespace cli
