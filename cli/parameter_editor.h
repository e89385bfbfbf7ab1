#pragma once
// A project's device parameters in its driver, as the panel software edits them at configuration
// time: the driver loaded and given the stored bytes, nothing else. The port and the screen stay
// closed, so a project whose devices are missing can still be configured.
//
// A typed value is taken only when the driver reads it as what was typed: it is set through the
// driver and read back, since only the driver knows how it reads a text.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "cli/project.h"
#include "host/automation_object.h"
#include "host/host_device.h"

namespace cli {

struct ParameterEdit {
  std::vector<std::uint8_t> bytes;    // what the project keeps
  std::vector<std::string> warnings;  // values taken that their parameter's name advises against
};

template <class Ch>
class ParameterEditor {
 public:
  explicit ParameterEditor(const Project& project);
  ~ParameterEditor();
  ParameterEditor(const ParameterEditor&) = delete;
  ParameterEditor& operator=(const ParameterEditor&) = delete;

  // Each parameter with its short name, its value and its choices.
  void show(std::ostream& out);
  // Takes KEY=VALUE settings in turn: KEY is a parameter's index, short name or the driver's
  // name; VALUE a number, or a choice by its index, its text or the text after its number.
  // Throws UsageError for an unknown key and for a value the driver would read otherwise
  // (unless `raw`, which hands every value to the driver as typed).
  ParameterEdit apply(const std::vector<std::string>& settings, bool raw);

 private:
  platform::CStringArrayT<Ch> choices(const platform::CStringT<Ch>& name);
  int indexOf(const std::string& key, const host::PropertyGrid<Ch>& grid) const;
  std::string refusal(const std::string& setting, const host::PropertyGrid<Ch>& before,
                      const host::PropertyGrid<Ch>& after, int index, bool namesChoice);

  host::DriverLibrary<Ch> driver_;
  host::HostDevice<Ch> device_;
  host::AutomationObject config_;
};

extern template class ParameterEditor<char>;
extern template class ParameterEditor<char16_t>;

}  // namespace cli
