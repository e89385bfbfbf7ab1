#include "cli/parameter_text.h"

#include <limits>

namespace cli {
namespace {

constexpr std::string_view spaces = " \t\r\n\v\f";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

int digitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

// Digits only, every one of them below `base`; nothing when empty or beyond 64 bits.
std::optional<std::uint64_t> digits(std::string_view text, unsigned base) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    const auto d = static_cast<unsigned>(digitValue(c));
    if (d >= base) return std::nullopt;
    if (value > (std::numeric_limits<std::uint64_t>::max() - d) / base) return std::nullopt;
    value = value * base + d;
  }
  return value;
}

}  // namespace

std::optional<std::int64_t> typedNumber(std::string_view text) {
  text = trimmed(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  unsigned base = 10;
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
    base = 16;
  }
  const auto magnitude = digits(text, base);
  constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (!magnitude || *magnitude > largest) return std::nullopt;
  const auto value = static_cast<std::int64_t>(*magnitude);
  return negative ? -value : value;
}

std::optional<StatedRange> statedRange(std::string_view name) {
  const auto open = name.rfind('(');
  const auto close = name.rfind(')');
  if (open == std::string_view::npos || close == std::string_view::npos || close < open) {
    return std::nullopt;
  }
  const std::string_view inside = name.substr(open + 1, close - open - 1);
  const auto dash = inside.find('-', 1);
  if (dash == std::string_view::npos) return std::nullopt;
  const auto low = typedNumber(inside.substr(0, dash));
  const auto high = typedNumber(inside.substr(dash + 1));
  if (!low || !high || *low > *high) return std::nullopt;
  return StatedRange{*low, *high};
}

std::string_view choiceLabel(std::string_view choice) {
  const auto afterNumber = choice.find_first_not_of("0123456789");
  if (afterNumber == 0 || afterNumber == std::string_view::npos) return choice;
  std::string_view rest = trimmed(choice.substr(afterNumber));
  if (rest.empty() || rest.front() != '-') return choice;
  return trimmed(rest.substr(1));
}

}  // namespace cli
