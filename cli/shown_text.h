#pragma once
// Texts from files and users echoed to a terminal: a hostile name must not reach it as raw
// control sequences.

#include <string>
#include <string_view>

namespace cli {

// `text` (UTF-8) with its control characters written out: \n, \r, \t, \xNN for the other C0
// controls and DEL, \u0080 to \u009f for the C1 ones, and \xNN for each byte that is not part of
// a UTF-8 character. Everything else, Chinese included, stays as it is.
std::string escapedForTerminal(std::string_view text);

// A text as one line shows it: escaped as above and, when longer than a line can show, its start
// and its end (where a command's missing ")" would be) around the count of its bytes.
std::string shortenedForTerminal(std::string_view command);

}  // namespace cli
