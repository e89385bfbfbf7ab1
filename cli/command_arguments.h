#pragma once
// SET's and SAVESCREEN's arguments read as the driver reads them, from the command text and the
// project's data objects: what the host's reasons and warnings say a command asked for.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/automation_object.h"

namespace cli {

// Equal but for the letter case of ASCII letters.
bool equalNoCase(std::string_view a, std::string_view b);
// `s` between double quotes, as one line shows it.
std::string inQuotes(std::string_view s);
// "an integer data object", "a real data object" or "a text object".
std::string whatItIs(const host::DataObject& object);

// A command text taken apart as the driver's dispatch does: the name before the first "(", the
// keyword it is (empty when none), and the arguments up to the first ")".
struct CommandParts {
  std::string_view typed;    // the name, trimmed
  std::string_view keyword;  // "SET", "PRINT", "SAVESCREEN" or empty
  std::size_t open;          // npos when missing
  std::size_t close;
  std::string_view arguments;  // empty unless well formed
  bool wellFormed() const {
    return open != std::string_view::npos && close != std::string_view::npos && close > open &&
           !keyword.empty();
  }
};
CommandParts commandParts(std::string_view text);
// The driver's commands, as a host's script editor knows them.
inline constexpr std::string_view driverCommands[] = {"SET", "PRINT", "SAVESCREEN"};
std::string_view trimmed(std::string_view s);

// The data object of the project with exactly this name (UTF-8), or null.
using FindObject = std::function<const host::DataObject*(std::string_view)>;

// One argument: its text (trimmed, except a lone SAVESCREEN file name) and the data object it
// names, if any.
struct Argument {
  std::string text;
  const host::DataObject* object;
};

// The comma-separated list of SET, each item trimmed; there is no quoting.
std::vector<Argument> setArguments(std::string_view arguments, const FindObject& find);

// The number an argument gives where the driver wants one, as the 32-bit real the driver reads:
// a numeric object's value, 0 for a text object, else the literal's leading run of digits and
// points (to its second point).
double numberOf(const Argument& argument);
// Whether a literal is written as a number alone (digits, at most one point, nothing else).
bool isPlainNumber(std::string_view literal);

// file[,left[,top[,right,bottom]]], as SAVESCREEN takes it apart: right and bottom count only
// together, and the last is all that follows the fourth comma.
struct SaveScreenRequest {
  Argument file;
  // The edges given, before any cut: whole numbers within 32 bits, as the driver reads them.
  std::optional<double> left, top, right, bottom;
  std::optional<Argument> loneRight;  // a fourth argument, which counts for nothing
};
SaveScreenRequest saveScreenRequest(std::string_view arguments, const FindObject& find);

// The file name the driver gets: a text object's value, empty for a numeric object, else the
// argument as written.
std::string fileNameOf(const Argument& file);

// The rectangle as the driver cuts it to a screen of width x height: left and top at least 0,
// right and bottom at most the screen's (the screen's own when not given together).
struct ScreenRectangle {
  double left, top, right, bottom;
  bool empty() const { return right <= left || bottom <= top; }
};
ScreenRectangle cutToScreen(const SaveScreenRequest& request, int width, int height);

// Why the rectangle holds nothing of a screen of width x height ("is inverted: …", "lies
// outside the screen …", "is empty once cut to the screen …"); empty when it holds something.
std::string emptyRectangle(const SaveScreenRequest& request, int width, int height);

}  // namespace cli
