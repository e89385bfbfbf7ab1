#include "cli/data_names.h"

#include <utility>

namespace cli {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Blanks around it cut, ASCII letters in upper case: names equal in this form are near.
std::string folded(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  std::string key(s);
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

}  // namespace

DataNames::DataNames(std::vector<std::string> names) : names_(std::move(names)) {
  byFolded_.reserve(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) byFolded_[folded(names_[i])].push_back(i);
}

const std::string* DataNames::similarTo(std::string_view name) const {
  const auto found = byFolded_.find(folded(name));
  if (found == byFolded_.end()) return nullptr;
  for (const std::size_t i : found->second) {
    if (names_[i] != name) return &names_[i];
  }
  return nullptr;
}

}  // namespace cli
