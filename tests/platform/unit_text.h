#pragma once
// Texts for tests that run over both character types: ASCII spelled once, widened unit by unit.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/case_names.h"

namespace pq207test {

template <class Ch>
std::basic_string<Ch> unitText(std::string_view ascii) {
  std::basic_string<Ch> out;
  for (const char c : ascii) out.push_back(static_cast<Ch>(static_cast<unsigned char>(c)));
  return out;
}

using CharTypes = testing::Types<char, char16_t>;

using CharTypeNames = FlavourNames;

}  // namespace pq207test
