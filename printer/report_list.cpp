/*
 * Adds a report to the list only when the set lacks it.
 */
#include "printer/report_list.h"

#include <utility>

namespace printer {

void ReportList::add(std::string report) {
  if (seen_.insert(report).second) reports_.push_back(std::move(report));
}

}  // namespace printer
