#pragma once
// The virtual printer on a port other programs open: a pseudo-terminal, whose far side a
// writer opens as a tty (POSIX systems), or a COM port at the far end of a virtual serial pair
// (Windows). Each says so where it is not made. Answers to status requests go back the port.

#include <iosfwd>
#include <string>

#include "printer/virtual_printer.h"

namespace cli {

// Says the port's path on `out` (one line, flushed), feeds every byte written to it to a printer
// of `config` and renders its paper at `paperPath` each time a writer closes the port, at most
// every few seconds while bytes flow, and at the end (cli/live_paper.h). Ends at SIGINT or SIGTERM,
// or (`once`) when the first writer closes. Gives the exit status: 0, 1 when an image could not be
// written, 2 when there is no port.
int listenOnPseudoTerminal(printer::PrinterConfig config, const std::string& paperPath, bool once,
                           std::ostream& out, std::ostream& err);

// Opens `port` (COM5; or \\.\COM12), says so on `out`, and prints what comes on it as on a
// pseudo-terminal, rendering at most every few seconds while bytes come and at the end, until
// Ctrl-C or a console close. Gives 0, 1 when an image could not be written, 2 when the port
// cannot be opened.
int listenOnComPort(printer::PrinterConfig config, const std::string& port,
                    const std::string& paperPath, std::ostream& out, std::ostream& err);

}  // namespace cli
