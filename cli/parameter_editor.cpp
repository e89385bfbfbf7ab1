#include "cli/parameter_editor.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <ostream>
#include <string_view>

#include "cli/driver_text.h"
#include "cli/parameter_text.h"
#include "cli/shown_text.h"
#include "cli/utf8_path.h"

namespace cli {
namespace {

// The parameter names a user may type besides the driver's own, by index.
constexpr std::string_view shortNames[] = {"deviceType", "commWaitMs", "printerTimeoutS",
                                           "curveDepth"};
constexpr std::size_t shortNameWidth = 17;
// The communication wait is kept with the project and shown, but no command paces by it.
constexpr int storedOnlyIndex = 1;
constexpr std::string_view storedOnlyNote = "  (stored, not read by the driver)";

std::string_view shortName(int index) {
  const auto i = static_cast<std::size_t>(index);
  return i < std::size(shortNames) ? shortNames[i] : std::string_view{};
}

bool fitsInt32(std::int64_t n) {
  return n >= std::numeric_limits<std::int32_t>::min() &&
         n <= std::numeric_limits<std::int32_t>::max();
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

template <class Ch>
ParameterEditor<Ch>::ParameterEditor(const Project& project)
    : driver_(utf8Text(driverPath(project))), device_(driver_) {
  device_.restoreBytes(project.params);
  platform::IDispatch* object = &config_;
  driver_.svr().setSetIDispatch(&object);
  driver_.svr().initDevSet(&device_.record());
}

template <class Ch>
ParameterEditor<Ch>::~ParameterEditor() {
  platform::IDispatch* none = nullptr;
  driver_.svr().setSetIDispatch(&none);
}

template <class Ch>
platform::CStringArrayT<Ch> ParameterEditor<Ch>::choices(const platform::CStringT<Ch>& name) {
  platform::CStringArrayT<Ch> texts;
  auto copy = name;  // the entry point takes a non-const name, as the host passes its own
  driver_.svr().enumPropertyValue(&device_.record(), &copy, &texts);
  return texts;
}

template <class Ch>
void ParameterEditor<Ch>::show(std::ostream& out) {
  const auto grid = device_.getProperties();
  for (int i = 0; i < grid.names.GetSize(); ++i) {
    std::string alias(shortName(i));
    alias.resize(std::max(shortNameWidth, alias.size() + 2), ' ');
    out << i << "  " << alias << escapedForTerminal(shown(grid.names[i])) << " = "
        << escapedForTerminal(shown(grid.values[i]))
        << (i == storedOnlyIndex ? storedOnlyNote : std::string_view()) << "\n";
    if (!grid.flags[i]) continue;
    const auto texts = choices(grid.names[i]);
    for (int j = 0; j < texts.GetSize(); ++j) {
      out << "     choice " << j << ": " << escapedForTerminal(shown(texts[j])) << "\n";
    }
  }
}

template <class Ch>
int ParameterEditor<Ch>::indexOf(const std::string& key, const host::PropertyGrid<Ch>& grid) const {
  const auto driverKey = typed<Ch>(key);
  for (int i = 0; i < grid.names.GetSize(); ++i) {
    if (key == std::to_string(i) || key == shortName(i) ||
        grid.names[i].CompareNoCase(driverKey.view()) == 0) {
      return i;
    }
  }
  std::string known;
  for (int i = 0; i < grid.names.GetSize(); ++i) {
    known += (i ? ", " : "") + std::to_string(i) + " " + shown(grid.names[i]);
    if (!shortName(i).empty()) known += " (" + std::string(shortName(i)) + ")";
  }
  throw UsageError("no parameter \"" + key + "\"; the parameters are " + known);
}

template <class Ch>
std::string ParameterEditor<Ch>::refusal(const std::string& setting,
                                         const host::PropertyGrid<Ch>& before,
                                         const host::PropertyGrid<Ch>& after, int index,
                                         bool namesChoice) {
  const std::string value = setting.substr(setting.find('=') + 1);
  const std::string read = shown(after.values[index]);
  if (before.flags[index]) {
    std::string message = setting + " refused: ";
    if (!namesChoice) message += "no choice is " + quoted(value) + "; ";
    message += "the driver ";
    message += after.values[index] == before.values[index] ? "would leave it at " + quoted(read)
                                                           : "would read it as " + quoted(read);
    const auto texts = choices(before.names[index]);
    for (int j = 0; j < texts.GetSize(); ++j) {
      message +=
          (j ? ", " : "; the choices are ") + std::to_string(j) + " " + quoted(shown(texts[j]));
    }
    return message;
  }
  const auto number = typedNumber(value);
  std::string message = setting + " refused: ";
  if (!number) message += "not a whole number; ";
  if (number && !fitsInt32(*number)) message += "beyond 32 bits; ";
  message += value.empty() ? "the driver would leave it at " + read
                           : "the driver would read it as " + read;
  return message + " (--raw hands it over as typed)";
}

template <class Ch>
ParameterEdit ParameterEditor<Ch>::apply(const std::vector<std::string>& settings, bool raw) {
  ParameterEdit edit;
  for (const std::string& setting : settings) {
    const auto eq = setting.find('=');
    if (eq == std::string::npos) throw UsageError("--set needs KEY=VALUE, not \"" + setting + "\"");
    const auto before = device_.getProperties();
    const int index = indexOf(setting.substr(0, eq), before);
    const std::string value = setting.substr(eq + 1);
    const auto typedText = typed<Ch>(value);

    // The choice a value names: by its index, its whole text or the text after its number.
    std::optional<platform::CStringT<Ch>> meant;
    if (before.flags[index]) {
      const auto texts = choices(before.names[index]);
      for (int j = 0; j < texts.GetSize() && !meant; ++j) {
        const std::string text = shown(texts[j]);
        if (value == std::to_string(j) || texts[j].CompareNoCase(typedText.view()) == 0 ||
            typed<Ch>(std::string(choiceLabel(text))).CompareNoCase(typedText.view()) == 0) {
          meant = texts[j];
        }
      }
    }
    auto values = before.values;
    values[index] = raw || !meant ? typedText : *meant;
    device_.setProperties(before.names, values);
    const auto after = device_.getProperties();
    const std::string read = shown(after.values[index]);

    if (!raw) {
      const auto number = typedNumber(value);
      const bool asTyped = before.flags[index] ? meant && after.values[index] == *meant
                                               : number && std::to_string(*number) == read;
      if (!asTyped) throw UsageError(refusal(setting, before, after, index, meant.has_value()));
    }
    if (before.flags[index]) continue;
    const auto range = statedRange(shown(after.names[index]));
    const auto taken = typedNumber(read);
    if (range && taken && (*taken < range->low || *taken > range->high)) {
      edit.warnings.push_back(setting + ": " + read + " is outside " + std::to_string(range->low) +
                              "-" + std::to_string(range->high) + ", the range " +
                              shown(after.names[index]) + " states; saved all the same");
    }
  }
  edit.bytes = device_.savedBytes();
  return edit;
}

template class ParameterEditor<char>;
template class ParameterEditor<char16_t>;

}  // namespace cli
