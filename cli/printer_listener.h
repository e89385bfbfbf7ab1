#pragma once
// The virtual printer on a port other programs open: a pseudo-terminal, whose far side a
// writer opens as a tty. POSIX systems only; elsewhere it says so.

#include <iosfwd>
#include <string>

#include "printer/virtual_printer.h"

namespace cli {

// Says the port's path on `out` (one line, flushed), feeds every byte written to it to a printer
// of `config` and renders its paper at `paperPath` each time a writer closes the port, at most
// every few seconds while bytes flow, and at the end (cli/live_paper.h). Ends at SIGINT or SIGTERM,
// or (`once`) when the first writer closes. Gives the exit status: 0, 1 when an image could not be
// written, 2 when there is no port.
int listenOnPseudoTerminal(const printer::PrinterConfig& config, const std::string& paperPath,
                           bool once, std::ostream& out, std::ostream& err);

}  // namespace cli
