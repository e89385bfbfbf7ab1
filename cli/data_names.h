#pragma once
// The project's data-object names, indexed once a run, for the hint that a name the driver asked
// about misses one of them only by letter case or blanks: a lookup costs the same with a hundred
// names as with a hundred thousand.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace cli {

class DataNames {
 public:
  DataNames() = default;
  explicit DataNames(std::vector<std::string> names);  // UTF-8, in the project's order

  bool empty() const { return names_.empty(); }
  // The first name, in the project's order, other than `name` that equals it once blanks around
  // either are cut and ASCII letters compared without case; null when there is none.
  const std::string* similarTo(std::string_view name) const;

 private:
  std::vector<std::string> names_;
  // By the name's folded form: the indexes of the names that have it, in order.
  std::unordered_map<std::string, std::vector<std::size_t>> byFolded_;
};

}  // namespace cli
