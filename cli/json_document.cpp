#include "cli/json_document.h"

#include <utility>
#include <vector>

namespace cli {
namespace {

using nlohmann::json;

// Builds the document as the library's own parser does, but takes each string and key over from
// the reader instead of copying it, and refuses what JsonShapeError names before it is built.
class MovingBuilder {
 public:
  explicit MovingBuilder(json& root) : root_(root) {}

  bool null() { return place(nullptr) != nullptr; }
  bool boolean(bool v) { return place(v) != nullptr; }
  bool number_integer(json::number_integer_t v) { return place(v) != nullptr; }
  bool number_unsigned(json::number_unsigned_t v) { return place(v) != nullptr; }
  bool number_float(json::number_float_t v, const json::string_t&) { return place(v) != nullptr; }
  bool string(json::string_t& v) { return place(std::move(v)) != nullptr; }
  bool binary(json::binary_t& v) { return place(json::binary(std::move(v))) != nullptr; }
  bool start_object(std::size_t) {
    open(json::object());
    return true;
  }
  bool key(json::string_t& k) {
    if (open_.back()->contains(k)) throw JsonShapeError{};
    key_ = std::move(k);
    return true;
  }
  bool end_object() {
    open_.pop_back();
    return true;
  }
  bool start_array(std::size_t) {
    open(json::array());
    return true;
  }
  bool end_array() {
    open_.pop_back();
    return true;
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;
  }

 private:
  void open(json container) {
    if (open_.size() >= maxJsonDepth) throw JsonShapeError{};
    open_.push_back(place(std::move(container)));
  }
  template <class Value>
  json* place(Value&& v) {
    if (open_.empty()) {
      root_ = json(std::forward<Value>(v));
      return &root_;
    }
    json& parent = *open_.back();
    if (parent.is_array()) {
      parent.push_back(json(std::forward<Value>(v)));
      return &parent.back();
    }
    json& slot = parent[key_];
    slot = json(std::forward<Value>(v));
    return &slot;
  }

  json& root_;
  std::vector<json*> open_;
  json::string_t key_;
};

template <class Input>
json readWith(Input& input) {
  json root;
  MovingBuilder builder(root);
  json::sax_parse(input, &builder);
  return root;
}

}  // namespace

json readJsonDocument(std::istream& in) {
  json root = readWith(in);
  // The parser ends at the end of the stream or at a zero byte, and only the end sets eofbit.
  if (!in.eof()) throw JsonShapeError{};
  return root;
}

json readJsonDocument(const std::string& text) {
  json root = readWith(text);
  // A zero byte inside the value fails the parse: one here came after it.
  if (text.find('\0') != std::string::npos) throw JsonShapeError{};
  return root;
}

}  // namespace cli
