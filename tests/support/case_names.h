#pragma once
// Names for the cases of parameterised and typed test suites. Each name says which case it is,
// in the letters, digits and underscores GoogleTest accepts, rather than an index or the case's
// bytes; CTest takes the same names.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace pq207test {

// A case's description as a name: letters and digits stay; a minus sign reads "Minus" before a
// digit or at the start of a word ("-inf"), a plus sign before a digit goes, a point between
// digits reads "p"; any other run of characters becomes one underscore.
inline std::string testName(std::string_view description) {
  const auto isDigit = [&](std::size_t i) {
    return i < description.size() && std::isdigit(static_cast<unsigned char>(description[i]));
  };
  const auto isAlnum = [&](std::size_t i) {
    return i < description.size() && std::isalnum(static_cast<unsigned char>(description[i]));
  };
  std::string name;
  for (std::size_t i = 0; i < description.size(); ++i) {
    const char c = description[i];
    if (isAlnum(i)) {
      name += c;
    } else if (c == '-' && (isDigit(i + 1) || (isAlnum(i + 1) && (i == 0 || !isAlnum(i - 1))))) {
      name += "Minus";
    } else if (c == '+' && isDigit(i + 1)) {
    } else if (c == '.' && i > 0 && isDigit(i - 1) && isDigit(i + 1)) {
      name += 'p';
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name;
}

// For suites whose cases carry a `name`.
struct CaseName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};
inline constexpr CaseName caseName;

// For suites whose cases have a PrintTo that tells them apart.
struct PrintedName {
  template <class Case>
  std::string operator()(const testing::TestParamInfo<Case>& info) const {
    return testName(testing::PrintToString(info.param));
  }
};
inline constexpr PrintedName printedName;

// Typed suites run once per text unit: char, the narrow build's, and char16_t, the UTF-16 build's.
struct FlavourNames {
  template <class Ch>
  static std::string GetName(int) {
    static_assert(std::is_same_v<Ch, char> || std::is_same_v<Ch, char16_t>);
    return std::is_same_v<Ch, char> ? "Narrow" : "Utf16";
  }
};

}  // namespace pq207test
