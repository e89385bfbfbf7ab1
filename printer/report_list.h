#pragma once
// What the printer did not print, each distinct report once, in the order first seen.

#include <string>
#include <unordered_set>
#include <vector>

namespace printer {

class ReportList {
 public:
  void add(std::string report);
  const std::vector<std::string>& all() const { return reports_; }

 private:
  std::vector<std::string> reports_;
  std::unordered_set<std::string> seen_;
};

}  // namespace printer
