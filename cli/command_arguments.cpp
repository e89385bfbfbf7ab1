#include "cli/command_arguments.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "cli/shown_text.h"

namespace cli {
namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

Argument argument(std::string_view text, const FindObject& find) {
  return {std::string(text), find(text)};
}

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// An edge as the driver takes it: truncated, values beyond 32 bits at its ends, NaN as 0.
double edgeValue(double number) {
  if (std::isnan(number)) return 0.0;
  return std::clamp(std::trunc(number), -2147483648.0, 2147483647.0);
}

double exactNumberOf(const Argument& a) {
  if (a.object) {
    switch (a.object->type) {
      case host::DataType::Integer:
        return a.object->integer;
      case host::DataType::Real:
        return a.object->real;
      case host::DataType::Text:
        return 0.0;
    }
  }
  std::size_t end = 0;
  bool point = false;
  for (; end < a.text.size() && isNumberChar(a.text[end]); ++end) {
    if (a.text[end] == '.' && std::exchange(point, true)) break;
  }
  double value = 0.0;
  std::from_chars(a.text.data(), a.text.data() + end, value);  // no digit: 0
  return value;
}

// The driver asks for an edge's data object as a 32-bit real: a real beyond one gets it no value,
// and it takes 0.
double edgeOf(const Argument& a) {
  if (a.object && a.object->type == host::DataType::Real &&
      std::fabs(a.object->real) > std::numeric_limits<float>::max())
    return 0.0;
  return edgeValue(numberOf(a));
}

}  // namespace

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

CommandParts commandParts(std::string_view text) {
  CommandParts parts{};
  parts.open = text.find('(');
  parts.close = text.find(')');
  parts.typed = trimmed(text.substr(0, parts.open));
  for (const std::string_view name : driverCommands) {
    if (equalNoCase(parts.typed, name)) parts.keyword = name;
  }
  if (parts.wellFormed())
    parts.arguments = text.substr(parts.open + 1, parts.close - parts.open - 1);
  return parts;
}

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

std::string inQuotes(std::string_view s) { return "\"" + shortenedForTerminal(s) + "\""; }

std::string whatItIs(const host::DataObject& object) {
  switch (object.type) {
    case host::DataType::Integer:
      return "an integer data object";
    case host::DataType::Real:
      return "a real data object";
    case host::DataType::Text:
      break;
  }
  return "a text object";
}

std::vector<Argument> setArguments(std::string_view arguments, const FindObject& find) {
  std::vector<Argument> list;
  for (;;) {
    const std::size_t comma = arguments.find(',');
    list.push_back(argument(trimmed(arguments.substr(0, comma)), find));
    if (comma == std::string_view::npos) return list;
    arguments.remove_prefix(comma + 1);
  }
}

// The driver gets its numbers as 32-bit reals: 16777217 is 16777216 to it.
double numberOf(const Argument& a) { return static_cast<float>(exactNumberOf(a)); }

bool isPlainNumber(std::string_view literal) {
  bool digit = false;
  bool point = false;
  for (const char c : literal) {
    if (c == '.' && !std::exchange(point, true)) continue;
    if (c < '0' || c > '9') return false;
    digit = true;
  }
  return digit;
}

SaveScreenRequest saveScreenRequest(std::string_view arguments, const FindObject& find) {
  SaveScreenRequest request;
  std::vector<std::string_view> parts;
  // The first four commas split; the fifth argument is the rest.
  while (parts.size() < 4) {
    const std::size_t comma = arguments.find(',');
    if (comma == std::string_view::npos) break;
    parts.push_back(trimmed(arguments.substr(0, comma)));
    arguments.remove_prefix(comma + 1);
  }
  if (parts.empty()) {
    request.file = argument(arguments, find);  // the whole text, blanks included
    return request;
  }
  parts.push_back(trimmed(arguments));
  request.file = argument(parts[0], find);
  const auto edge = [&](std::size_t i) { return edgeOf(argument(parts[i], find)); };
  if (parts.size() > 1) request.left = edge(1);
  if (parts.size() > 2) request.top = edge(2);
  if (parts.size() == 4) request.loneRight = argument(parts[3], find);
  if (parts.size() == 5) {
    request.right = edge(3);
    request.bottom = edge(4);
  }
  return request;
}

std::string fileNameOf(const Argument& file) {
  if (!file.object) return file.text;
  return file.object->type == host::DataType::Text ? file.object->text : std::string();
}

ScreenRectangle cutToScreen(const SaveScreenRequest& request, int width, int height) {
  ScreenRectangle r{std::max(0.0, request.left.value_or(0)), std::max(0.0, request.top.value_or(0)),
                    static_cast<double>(width), static_cast<double>(height)};
  if (request.right) {
    r.right = std::min(*request.right, r.right);
    r.bottom = std::min(*request.bottom, r.bottom);
  }
  return r;
}

std::string emptyRectangle(const SaveScreenRequest& request, int width, int height) {
  const ScreenRectangle r = cutToScreen(request, width, height);
  if (!r.empty()) return {};
  const auto edge = [](double value) { return std::to_string(static_cast<long long>(value)); };
  const std::string screen =
      "the screen of " + std::to_string(width) + " x " + std::to_string(height);
  if (request.right && *request.right <= r.left) {
    return std::string(*request.right < r.left ? "is inverted" : "has no width") +
           ": its right edge " + edge(*request.right) + " is not right of its left edge " +
           edge(r.left);
  }
  if (request.bottom && *request.bottom <= r.top) {
    return std::string(*request.bottom < r.top ? "is inverted" : "has no height") +
           ": its bottom edge " + edge(*request.bottom) + " is not below its top edge " +
           edge(r.top);
  }
  if (r.left >= width) return "lies outside " + screen + ": its left edge is " + edge(r.left);
  if (r.top >= height) return "lies outside " + screen + ": its top edge is " + edge(r.top);
  return "is empty once cut to " + screen;
}

}  // namespace cli
