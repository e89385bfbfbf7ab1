#include "cli/located_json.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/json_document.h"
#include "cli/json_shape.h"

namespace cli {
namespace {

using nlohmann::json;

constexpr std::string_view numberCharacters = "+-0123456789.eE";

bool isNumberCharacter(char c) { return numberCharacters.find(c) != std::string_view::npos; }

// Follows the path to the value being read, for a number the parser rejects.
class PathTracker : public nlohmann::json_sax<json> {
 public:
  std::size_t errorOffset = 0;
  bool numberTooLarge = false;

  std::string path() const {
    std::string text;
    for (const Level& level : levels_) {
      if (level.array) {
        text += "[" + std::to_string(level.index) + "]";
      } else {
        if (!text.empty()) text += ".";
        text += level.key;
      }
    }
    return text;
  }

  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override {
    levels_.push_back({false, {}, 0});
    return true;
  }
  bool key(string_t& key) override {
    levels_.back().key = key;
    return true;
  }
  bool end_object() override {
    levels_.pop_back();
    return value();
  }
  bool start_array(std::size_t) override {
    levels_.push_back({true, {}, 0});
    return true;
  }
  bool end_array() override {
    levels_.pop_back();
    return value();
  }
  bool parse_error(std::size_t position, const std::string&,
                   const nlohmann::detail::exception& error) override {
    errorOffset = position;
    numberTooLarge = error.id == 406;
    return false;
  }

 private:
  struct Level {
    bool array;
    std::string key;
    std::size_t index = 0;
  };
  bool value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }
  std::vector<Level> levels_;
};

}  // namespace

void findTextFault(const std::string& text) {
  // The parser reads no further than a fault of shape, which it would take or not see, so
  // neither it nor the tracker goes deeper than the limit.
  const std::optional<ShapeFault> shape = firstShapeFault(text);
  const std::size_t end = shape ? shape->offset : text.size();
  PathTracker tracker;
  if (!json::sax_parse(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), &tracker)) {
    // The prefix ends where the fault of shape is: a fault the parser finds there is that one.
    if (shape && !tracker.numberTooLarge && tracker.errorOffset > end)
      throw JsonTextError{lineAndColumn(text, end), {}, shape->what};
    if (!tracker.numberTooLarge) {
      // The offset the parser reports is one past the byte it stopped at.
      throw JsonTextError{
          lineAndColumn(text, tracker.errorOffset > 0 ? tracker.errorOffset - 1 : 0), {}};
    }
    // The number ends just before where the parser stopped.
    std::size_t start = std::min(tracker.errorOffset, text.size());
    while (start > 0 && !isNumberCharacter(text[start - 1])) --start;
    while (start > 0 && isNumberCharacter(text[start - 1])) --start;
    throw JsonTextError{lineAndColumn(text, start),
                        tracker.path().empty() ? "project" : tracker.path()};
  }
  if (shape) throw JsonTextError{lineAndColumn(text, end), {}, shape->what};
}

namespace {

// The keys and indexes from `node` down to `target`, found by address.
struct Step {
  std::string key;
  std::size_t index = 0;
};

// Depth first with a stack of its own: a document's depth costs no stack of the program's.
bool pathTo(const json& root, const json& target, std::vector<Step>& path) {
  struct Visit {
    const json* node;
    std::size_t depth;  // of the node: the length of the path to it
    Step step;          // from its parent
  };
  std::vector<Visit> pending{{&root, 0, {}}};
  while (!pending.empty()) {
    Visit visit = std::move(pending.back());
    pending.pop_back();
    if (visit.depth > 0) {
      path.resize(visit.depth - 1);
      path.push_back(std::move(visit.step));
    }
    if (visit.node == &target) return true;
    const json& node = *visit.node;
    if (node.is_object()) {
      for (auto it = node.end(); it != node.begin();) {
        --it;
        pending.push_back({&*it, visit.depth + 1, {it.key()}});
      }
    } else if (node.is_array()) {
      for (std::size_t i = node.size(); i > 0; --i)
        pending.push_back({&node[i - 1], visit.depth + 1, {{}, i - 1}});
    }
  }
  return false;
}

// Reads a text the parser took, one byte at a time, counting lines and columns.
template <class Source>
class PathFollower {
 public:
  explicit PathFollower(Source source) : source_(std::move(source)) {}

  // Where the value at the end of `path` begins; empty when the text does not hold it.
  std::string follow(const std::vector<Step>& path) {
    if (peek() == 0xEF) {  // a byte order mark, which the parser skips
      for (int i = 0; i < 3; ++i) take();
    }
    space();
    for (const Step& step : path) {
      if (!(step.key.empty() && peek() == '[' ? element(step.index) : member(step.key))) return {};
      space();
    }
    return "line " + std::to_string(line_) + ", column " + std::to_string(column_);
  }

 private:
  static constexpr int end = -1;

  int peek() {
    if (!peeked_) {
      next_ = source_();
      peeked_ = true;
    }
    return next_;
  }
  int take() {
    const int c = peek();
    peeked_ = false;
    if (c == '\n') {
      ++line_;
      column_ = 1;
    } else if (c != end) {
      ++column_;
    }
    return c;
  }
  void space() {
    while (peek() == ' ' || peek() == '\t' || peek() == '\r' || peek() == '\n') take();
  }
  // The string at hand, quotes and escapes as written; the quote that ends it is taken.
  std::string rawString() {
    std::string raw(1, static_cast<char>(take()));
    for (int c; (c = take()) != end;) {
      raw += static_cast<char>(c);
      if (c == '"') break;
      if (c == '\\' && peek() != end) raw += static_cast<char>(take());
    }
    return raw;
  }
  // Past the value at hand, however deep, with a count of what is open.
  void skipValue() {
    std::size_t depth = 0;
    do {
      const int c = peek();
      if (c == end) return;
      if (c == '"') {
        rawString();
        continue;
      }
      if (depth == 0 && c != '{' && c != '[') {  // a number, true, false or null
        while (peek() != end && std::string_view(",]} \t\r\n").find(static_cast<char>(peek())) ==
                                    std::string_view::npos)
          take();
        return;
      }
      take();
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
    } while (depth > 0);
  }
  bool member(const std::string& key) {
    if (take() != '{') return false;
    for (;;) {
      space();
      if (peek() != '"') return false;
      const json name = json::parse(rawString(), nullptr, false);
      space();
      if (take() != ':') return false;
      space();
      if (name.is_string() && name.get_ref<const std::string&>() == key) return true;
      skipValue();
      space();
      if (take() != ',') return false;
    }
  }
  bool element(std::size_t index) {
    take();  // [
    for (std::size_t i = 0; i < index; ++i) {
      space();
      skipValue();
      space();
      if (take() != ',') return false;
    }
    space();
    return peek() != ']' && peek() != end;
  }

  Source source_;
  int next_ = end;
  bool peeked_ = false;
  std::size_t line_ = 1;
  std::size_t column_ = 1;
};

template <class Source>
std::string whereThrough(Source source, const json& root, const json& value) {
  std::vector<Step> path;
  if (!pathTo(root, value, path)) return {};
  return PathFollower<Source>(std::move(source)).follow(path);
}

}  // namespace

std::string whereInText(std::string_view text, const json& root, const json& value) {
  return whereThrough(
      [text, at = std::size_t{0}]() mutable {
        return at < text.size() ? static_cast<unsigned char>(text[at++]) : -1;
      },
      root, value);
}

std::string whereInStream(std::istream& in, const json& root, const json& value) {
  std::streambuf* buffer = in.rdbuf();
  return whereThrough(
      [buffer] {
        const auto c = buffer->sbumpc();
        return c == std::char_traits<char>::eof() ? -1 : static_cast<int>(c);
      },
      root, value);
}

std::string lineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace cli
