#include "cli/command_warning.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "cli/shown_text.h"

namespace cli {
namespace {

// The control names SET replaces in its text object, with their bytes, as a script editor
// knows them: the host sees the driver through its exports alone (a test holds the two equal).
constexpr ControlName controlNames[] = {
    {"HT", 0x09},  {"LF", 0x0A},  {"CR", 0x0D},  {"VT", 0x0B}, {"NUL", 0x00},
    {"SOH", 0x01}, {"STX", 0x02}, {"ETX", 0x03}, {"S0", 0x0E}, {"DC4", 0x14},
    {"ESC", 0x1B}, {"GS", 0x1D},  {"FS", 0x1C},  {"FF", 0x0C}, {"SYN", 0x16},
};

// The row height SAVESCREEN may stretch to the head's dots before a picture turns into bands.
constexpr double stretchLimit = 3.0;

const ControlName* controlNamed(std::string_view text) {
  for (const ControlName& row : controlNames) {
    if (equalNoCase(row.name, text)) return &row;
  }
  return nullptr;
}

std::string byteText(double number) {
  const double truncated = std::trunc(number);
  const auto value = std::fabs(truncated) < 9.2e18
                         ? static_cast<unsigned>(static_cast<long long>(truncated) & 0xFF)
                         : 0u;
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", value);
  return hex;
}

// What is wrong with one further argument of SET, or empty.
std::string byteWarning(const Argument& a) {
  const std::string sends = ": SET sends " + byteText(numberOf(a));
  if (a.object) {
    if (a.object->type == host::DataType::Text)
      return inQuotes(a.text) + " is a text object, which gives no byte value" + sends;
    const double value = std::trunc(numberOf(a));
    if (value >= 0 && value <= 255) return {};
    char shown[32];
    std::snprintf(shown, sizeof shown, "%g", value);
    return inQuotes(a.text) + " holds " + shown + ", outside 0-255" + sends;
  }
  if (const ControlName* control = controlNamed(a.text)) {
    return inQuotes(a.text) + " is a control name, which SET replaces only in its text object" +
           sends + "; write " + std::to_string(control->code) + " for " +
           std::string(control->name);
  }
  if (a.text.empty()) return "an empty argument" + sends;
  if (!isPlainNumber(a.text)) return inQuotes(a.text) + " is no number" + sends;
  if (numberOf(a) >= 256) return inQuotes(a.text) + " is outside 0-255" + sends;
  return {};
}

}  // namespace

std::span<const ControlName> setControlNames() { return controlNames; }

std::string setWarning(const std::vector<Argument>& arguments) {
  // Each warning once, with how many arguments it is for, and only the first few kinds: a SET of
  // millions of empty arguments gets a line of a few words.
  constexpr std::size_t shownKinds = 8;
  std::vector<std::pair<std::string, std::size_t>> kinds;
  std::size_t further = 0;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string warning = byteWarning(arguments[i]);
    if (warning.empty()) continue;
    const auto same = std::find_if(kinds.begin(), kinds.end(),
                                   [&warning](const auto& kind) { return kind.first == warning; });
    if (same != kinds.end()) {
      ++same->second;
    } else if (kinds.size() < shownKinds) {
      kinds.emplace_back(std::move(warning), 1);
    } else {
      ++further;
    }
  }
  std::string all;
  for (const auto& [warning, count] : kinds) {
    all += (all.empty() ? "" : "; ") + warning +
           (count > 1 ? " (" + std::to_string(count) + " arguments)" : "");
  }
  if (further > 0) {
    all += "; and " + std::to_string(further) + " further argument" + (further > 1 ? "s" : "") +
           " with a warning";
  }
  return all;
}

std::string saveScreenWarning(const SaveScreenRequest& request, int width, int height,
                              int dotsPerLine) {
  std::vector<std::string> warnings;
  if (request.file.object && request.file.object->type != host::DataType::Text) {
    warnings.push_back(inQuotes(request.file.text) + " is " + whatItIs(*request.file.object) +
                       ", which gives no file name: the screen is printed, but no file can be "
                       "saved");
  }
  if (request.loneRight) {
    warnings.push_back("the right edge " + inQuotes(request.loneRight->text) +
                       " counts only with a bottom edge after it: the rectangle runs to the "
                       "screen's right and bottom edges");
  }
  const ScreenRectangle r = cutToScreen(request, width, height);
  const double rows = r.bottom - r.top;
  if (!r.empty() && dotsPerLine > stretchLimit * rows) {
    char factor[32];
    std::snprintf(factor, sizeof factor, "%.1f", dotsPerLine / rows);
    warnings.push_back("the rectangle's " + std::to_string(static_cast<long long>(rows)) +
                       (rows == 1 ? " row is" : " rows are") + " stretched " + factor +
                       " times to the printer's " + std::to_string(dotsPerLine) +
                       " dots, each row a band of dots");
  }
  std::string all;
  for (const std::string& w : warnings) all += (all.empty() ? "" : "; ") + w;
  return all;
}

}  // namespace cli
