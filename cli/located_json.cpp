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

// Values deeper than this are skipped over, not located: a project's own keys go four deep.
constexpr int locatedDepth = 8;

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

// Walks a text the parser accepted, noting where each value begins.
class Locator {
 public:
  Locator(const std::string& text, std::unordered_map<const json*, std::size_t>& offsets)
      : text_(text), offsets_(offsets) {}

  std::size_t value(const json& node, std::size_t i, int depth) {
    i = space(i);
    offsets_[&node] = i;
    if (depth < locatedDepth && at(i) == '{' && node.is_object())
      return members(node, i + 1, depth);
    if (depth < locatedDepth && at(i) == '[' && node.is_array())
      return elements(node, i + 1, depth);
    return skip(i);
  }

 private:
  char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  std::size_t space(std::size_t i) const {
    while (at(i) == ' ' || at(i) == '\t' || at(i) == '\r' || at(i) == '\n') ++i;
    return i;
  }
  // Past the string that opens at `i`.
  std::size_t string(std::size_t i) const {
    for (++i; i < text_.size() && text_[i] != '"'; ++i) {
      if (text_[i] == '\\') ++i;
    }
    return i + 1;
  }
  // Past the value at `i`, however deep, without locating what it holds.
  std::size_t skip(std::size_t i) const {
    if (at(i) == '"') return string(i);
    if (at(i) != '{' && at(i) != '[') {  // a number, true, false or null
      while (i < text_.size() &&
             (isNumberCharacter(text_[i]) || std::isalpha(static_cast<unsigned char>(text_[i]))))
        ++i;
      return i;
    }
    for (std::size_t depth = 0; i < text_.size();) {
      const char c = text_[i];
      if (c == '"') {
        i = string(i);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if ((c == '}' || c == ']') && --depth == 0) return i + 1;
      ++i;
    }
    return i;
  }
  std::size_t members(const json& node, std::size_t i, int depth) {
    while (i < text_.size()) {
      i = space(i);
      if (at(i) == '}') return i + 1;
      if (at(i) == ',') {
        ++i;
        continue;
      }
      const std::size_t end = string(i);
      const json key = json::parse(text_.substr(i, end - i), nullptr, false);
      if (!key.is_string()) return text_.size();  // cannot be: the parser took this text
      i = space(end) + 1;                         // past the colon
      // A repeated key: the parser keeps the last, and so does this.
      const auto found = node.find(key.get<std::string>());
      i = found != node.end() ? value(*found, i, depth + 1) : skip(space(i));
    }
    return i;
  }
  std::size_t elements(const json& node, std::size_t i, int depth) {
    std::size_t index = 0;
    while (i < text_.size()) {
      i = space(i);
      if (at(i) == ']') return i + 1;
      if (at(i) == ',') {
        ++i;
        continue;
      }
      i = index < node.size() ? value(node[index], i, depth + 1) : skip(i);
      ++index;
    }
    return i;
  }

  const std::string& text_;
  std::unordered_map<const json*, std::size_t>& offsets_;
};

}  // namespace

LocatedJson::LocatedJson(std::string text) : text_(std::move(text)) {
  // The parser reads no further than a fault of shape, which it would take or not see, so
  // neither it nor the tracker goes deeper than the limit.
  const std::optional<ShapeFault> shape = firstShapeFault(text_);
  const std::size_t end = shape ? shape->offset : text_.size();
  PathTracker tracker;
  if (!json::sax_parse(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(end), &tracker)) {
    // The prefix ends where the fault of shape is: a fault the parser finds there is that one.
    if (shape && !tracker.numberTooLarge && tracker.errorOffset > end)
      throw JsonTextError{lineAndColumn(text_, end), {}, shape->what};
    if (!tracker.numberTooLarge) {
      // The offset the parser reports is one past the byte it stopped at.
      throw JsonTextError{
          lineAndColumn(text_, tracker.errorOffset > 0 ? tracker.errorOffset - 1 : 0), {}};
    }
    // The number ends just before where the parser stopped.
    std::size_t start = std::min(tracker.errorOffset, text_.size());
    while (start > 0 && !isNumberCharacter(text_[start - 1])) --start;
    while (start > 0 && isNumberCharacter(text_[start - 1])) --start;
    throw JsonTextError{lineAndColumn(text_, start),
                        tracker.path().empty() ? "project" : tracker.path()};
  }
  if (shape) throw JsonTextError{lineAndColumn(text_, end), {}, shape->what};
  root_ = readJsonDocument(text_);
  // The parser skips a byte order mark.
  const std::size_t begin = text_.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  Locator(text_, offsets_).value(root_, begin, 0);
}

std::string LocatedJson::where(const json& value) const {
  const auto found = offsets_.find(&value);
  return found == offsets_.end() ? std::string() : lineAndColumn(text_, found->second);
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

}  // namespace

std::string whereInText(std::string text, const json& root, const json& value) {
  std::vector<Step> path;
  if (!pathTo(root, value, path)) return {};
  try {
    const LocatedJson located(std::move(text));
    const json* node = &located.root();
    for (const Step& step : path) {
      if (node->is_object()) {
        const auto found = node->find(step.key);
        if (found == node->end()) return {};
        node = &*found;
      } else if (node->is_array() && step.index < node->size()) {
        node = &(*node)[step.index];
      } else {
        return {};
      }
    }
    return located.where(*node);
  } catch (const JsonTextError&) {
    return {};  // the file changed since it was read
  }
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
