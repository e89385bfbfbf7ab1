#include "printer/code_tables.h"

#include <algorithm>

namespace printer {

const CodeTable* findCodeTable(int number) {
  const auto tables = codeTables();
  const auto found = std::find_if(tables.begin(), tables.end(),
                                  [&](const CodeTable& table) { return table.number == number; });
  return found == tables.end() ? nullptr : &*found;
}

}  // namespace printer
