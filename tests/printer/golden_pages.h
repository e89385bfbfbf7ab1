#pragma once
// The whole pages the golden tests render and the stream tests split: each a small stream of
// one group of commands, and the receipts made by a receipt encoder (tests/printer/receipts).

#include <string>
#include <vector>

#include "printer_fixture.h"

namespace printer_test {

struct GoldenPage {
  std::string name;  // the golden image is golden/<name>.png
  printer::PaperWidth width;
  Bytes stream;
  printer::Model model = printer::Model::Micro;
};

void PrintTo(const GoldenPage& page, std::ostream* os);

const std::vector<GoldenPage>& goldenPages();

// The curve lines of a screen print of `columns` screen columns.
Bytes screenPrint(int dots, int columns);

// A receipt's bytes from tests/printer/receipts.
Bytes receiptBytes(const std::string& fileName);

}  // namespace printer_test
