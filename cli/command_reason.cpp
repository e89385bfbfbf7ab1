#include "cli/command_reason.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <vector>

#include "cli/command_warning.h"
#include "cli/project.h"
#include "cli/shown_text.h"
#include "device/device_record.h"
#include "platform/serial.h"

namespace cli {
namespace {

constexpr std::uint32_t readyWord = platform::modemCts;

std::string modemWord(std::uint32_t word) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(word));
  struct Line {
    std::uint32_t bit;
    const char* name;
  };
  constexpr Line lines[] = {{platform::modemCts, "CTS"},
                            {platform::modemDsr, "DSR"},
                            {platform::modemRing, "RING"},
                            {platform::modemRlsd, "RLSD"}};
  std::string on;
  for (const Line& line : lines) {
    if (word & line.bit) on += on.empty() ? line.name : std::string(" ") + line.name;
  }
  return std::string(hex) + " (" + (on.empty() ? "no line on" : on) + ")";
}

std::string seconds(std::uint64_t ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
  return text;
}

std::string valueText(const host::DataObject& object) {
  switch (object.type) {
    case host::DataType::Integer:
      return std::to_string(object.integer);
    case host::DataType::Real: {
      char text[32];
      std::snprintf(text, sizeof text, "%g", object.real);
      return text;
    }
    case host::DataType::Text:
      break;
  }
  return inQuotes(object.text);
}

// What the driver got of a real beyond any 32-bit real: it reads an edge as one, and the host
// cannot convert the value to it.
std::string beyondItsReading(const host::DataObject& object) {
  if (object.type != host::DataType::Real ||
      std::fabs(object.real) <= std::numeric_limits<float>::max())
    return {};
  return ", more than a 32-bit real holds, the type the driver asks for: it got no value and "
         "took 0";
}

// A file SAVESCREEN saved under another name than it was given: the narrow driver's texts are
// code page 936, and what it lacks becomes "?".
std::string renamedFileWarning(const CommandFacts& facts, std::string_view arguments) {
  const std::optional<std::string>& created = facts.events.createdFile();
  if (!created) return {};
  const std::string given = fileNameOf(saveScreenRequest(arguments, facts.find).file);
  if (*created == given) return {};
  const bool unwritable =
      created->find('?') != std::string::npos && given.find('?') == std::string::npos;
  return "the file was saved as " + inQuotes(*created) + ", not " + inQuotes(given) +
         (unwritable ? ": characters the driver's code page 936 lacks became \"?\"" : "");
}

// A data-object name: one word of letters, digits and underscores (any non-ASCII character
// counts as a letter), not starting with a digit.
bool looksLikeName(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (const char c : s) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || static_cast<unsigned char>(c) >= 0x80;
    if (!word) return false;
  }
  return true;
}

// The project's name that `name` misses only by letter case or blanks around either of them.
const std::string* nearName(const CommandFacts& facts, std::string_view name) {
  return facts.dataNames ? facts.dataNames->similarTo(name) : nullptr;
}

// A literal that PRINT printed where the project may have meant a data object.
std::string printWarning(const CommandFacts& facts) {
  if (facts.lookups.empty()) return {};
  const NameLookup& lookup = facts.lookups.front();
  if (lookup.object) {
    if (lookup.object->type == host::DataType::Text) return {};
    return inQuotes(lookup.name) + " is " + whatItIs(*lookup.object) +
           ": PRINT prints the values of text objects only, so it printed the name";
  }
  if (const std::string* similar = nearName(facts, lookup.name)) {
    return inQuotes(lookup.name) + " is no data object of the project (it has " +
           inQuotes(*similar) + "): printed as written";
  }
  if (facts.dataNames && !facts.dataNames->empty() && looksLikeName(lookup.name)) {
    return inQuotes(lookup.name) + " is no data object of the project: printed as written";
  }
  return {};
}

// What the platform reported going wrong, in the order it happened in a command.
std::vector<std::string> observedFaults(const CommandFacts& facts) {
  std::vector<std::string> faults;
  const ModemWait& wait = facts.events.wait();
  if (wait.queries > 0 && (!wait.lastOk || wait.lastWord != readyWord)) {
    const std::string word = wait.lastOk ? "the modem status word was " + modemWord(wait.lastWord) +
                                               ", not 0x10 (CTS alone)"
                                         : std::string("the modem status could not be read");
    faults.push_back("printer not ready: " + word + " through " +
                     seconds(wait.lastMs - wait.firstMs) + " of waiting (" +
                     std::to_string(wait.queries) + (wait.queries == 1 ? " read" : " reads") +
                     "); printerTimeoutS is " + facts.printerTimeoutS);
  }
  if (const auto& write = facts.events.failedWrite()) {
    faults.push_back("the port write of " + std::to_string(write->size) +
                     (write->size == 1 ? " byte failed" : " bytes failed") +
                     (write->error.empty() ? "" : ": " + write->error));
  }
  if (const auto& step = facts.events.failedFileStep()) {
    const char* what = step->op == platform::FileOp::Create  ? "not created"
                       : step->op == platform::FileOp::Write ? "not written"
                                                             : "not closed";
    faults.push_back("file " + inQuotes(step->path) + " " + what +
                     (step->error.empty() ? "" : ": " + step->error));
  }
  return faults;
}

// SET takes its control text from the text object its first argument names.
std::string setProblem(const CommandFacts& facts) {
  if (facts.lookups.empty()) return {};
  const NameLookup& first = facts.lookups.front();
  if (first.name.empty()) return "SET has no first argument: it must name a text object";
  if (!first.object) {
    std::string why = inQuotes(first.name) + " is no data object of the project";
    if (const std::string* similar = nearName(facts, first.name))
      why += " (it has " + inQuotes(*similar) + ")";
    return why + ": SET's first argument must name a text object";
  }
  if (first.object->type != host::DataType::Text) {
    return inQuotes(first.name) + " is " + whatItIs(*first.object) +
           ": SET's first argument must name a text object";
  }
  if (first.object->text.empty()) return "text object " + inQuotes(first.name) + " is empty";
  return {};
}

// SAVESCREEN that captured nothing: certain for a rectangle that holds nothing of the screen,
// and for a driver whose platform the host sees, when it neither printed nor saved.
std::string saveScreenProblem(const CommandFacts& facts, std::string_view arguments) {
  const bool quiet = facts.events.writes() == 0 && facts.events.fileSteps() == 0;
  if (facts.seesPlatform && !quiet) return {};
  if (facts.screenWidth <= 0 || facts.screenHeight <= 0)
    return facts.seesPlatform ? "nothing captured: the project attaches no screen" : "";
  const SaveScreenRequest request = saveScreenRequest(arguments, facts.find);
  std::string empty = emptyRectangle(request, facts.screenWidth, facts.screenHeight);
  if (empty.empty()) {
    if (!facts.seesPlatform) return {};
    empty = "is empty once cut to the screen of " + std::to_string(facts.screenWidth) + " x " +
            std::to_string(facts.screenHeight);
  }
  std::string why = "nothing captured: the rectangle of " + inQuotes(arguments) + " " + empty;
  std::string values;
  std::vector<std::string_view> named;  // an object given twice is told of once
  for (const NameLookup& lookup : facts.lookups) {
    if (!lookup.object || std::find(named.begin(), named.end(), lookup.name) != named.end())
      continue;
    named.push_back(lookup.name);
    values += (values.empty() ? "" : ", ") + lookup.name + " = " + valueText(*lookup.object) +
              beyondItsReading(*lookup.object);
  }
  return values.empty() ? why : why + " (" + values + ")";
}

// What the host knows of a command run by a driver with a platform of its own, and that it
// cannot see the rest.
std::string unseenPart(const CommandFacts& facts) {
  std::string known;
  if (const auto& file = facts.snapshot) {
    if (file->name.empty()) {
      known = "the snapshot has no file name; ";
    } else if (file->folderAfter) {
      known = inQuotes(file->name) + " is a folder, where no snapshot can be saved; ";
    } else if (!file->existsAfter) {
      known = "afterwards there is no file " + inQuotes(file->name) + "; ";
    } else {
      known = "afterwards the file " + inQuotes(file->name) + " holds " +
              std::to_string(file->sizeAfter) + " bytes" +
              (file->unchanged ? ", as before the command; " : "; ");
    }
  }
  return known +
         "the driver has a platform of its own, whose port writes, ready waits and files the host "
         "cannot see (the project gives it " +
         facts.portGiven + ")";
}

std::string linkProblem(const CommandFacts& facts) {
  if (facts.linkState != linkStateUp) {
    return "the link is down: the project's linkState is " + std::to_string(facts.linkState) +
           ", and the port is written only while it is " + std::to_string(linkStateUp);
  }
  if (!facts.hasPort) return "the device has no port";
  return {};
}

std::string keywordList() {
  std::string list;
  for (std::size_t i = 0; i < std::size(driverCommands); ++i) {
    list += i == 0 ? "" : i + 1 == std::size(driverCommands) ? " and " : ", ";
    list += driverCommands[i];
  }
  return list;
}

std::string joined(const std::vector<std::string>& parts) {
  std::string all;
  for (const std::string& part : parts) all += (all.empty() ? "" : "; ") + part;
  return all;
}

}  // namespace

CommandRemark explainCommand(const CommandFacts& facts) {
  CommandRemark remark;
  const CommandParts parts = commandParts(facts.text);
  const std::string_view keyword = parts.keyword;
  const std::string_view arguments = parts.arguments;
  const bool wellFormed = parts.wellFormed();
  if (wellFormed && keyword == "SET") {
    remark.warning = setWarning(setArguments(arguments, facts.find));
  } else if (wellFormed && keyword == "SAVESCREEN") {
    remark.warning = saveScreenWarning(saveScreenRequest(arguments, facts.find), facts.screenWidth,
                                       facts.screenHeight, facts.dotsPerLine);
  }
  if (!facts.failed) {
    if (keyword == "PRINT") remark.warning = printWarning(facts);
    if (wellFormed && keyword == "SAVESCREEN") {
      const std::string renamed = renamedFileWarning(facts, arguments);
      if (!renamed.empty())
        remark.warning = renamed + (remark.warning.empty() ? "" : "; " + remark.warning);
    }
    return remark;
  }
  if (parts.open == std::string_view::npos) {
    remark.why = "no \"(\": a command is NAME(arguments), NAME one of " + keywordList();
  } else if (keyword.empty()) {
    remark.why = inQuotes(parts.typed) + " is no command of the driver, which has " + keywordList();
  } else if (parts.close == std::string_view::npos) {
    remark.why = "no \")\" ends the arguments";
  }
  if (!remark.why.empty()) return remark;

  std::vector<std::string> causes;
  if (facts.seesPlatform) causes = observedFaults(facts);
  if (causes.empty()) {
    const std::string problem = keyword == "SET"          ? setProblem(facts)
                                : keyword == "SAVESCREEN" ? saveScreenProblem(facts, arguments)
                                                          : std::string();
    if (!problem.empty()) causes.push_back(problem);
  }
  if (causes.empty()) {
    if (std::string problem = linkProblem(facts); !problem.empty()) causes.push_back(problem);
  }
  if (!facts.seesPlatform) causes.push_back(unseenPart(facts));
  remark.why = causes.empty() ? "the driver reported failure; nothing the host observed explains it"
                              : joined(causes);
  return remark;
}

}  // namespace cli
