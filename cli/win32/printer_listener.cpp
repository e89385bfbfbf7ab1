#include "cli/printer_listener.h"

#include <ostream>

namespace cli {

int listenOnPseudoTerminal(const printer::PrinterConfig&, const std::string&, bool, std::ostream&,
                           std::ostream& err) {
  err << "pq207-host: printer without --input needs a POSIX pseudo-terminal, which Windows does "
         "not have: give it --input FILE, or - for standard input\n";
  return 2;
}

}  // namespace cli
