#pragma once
// Where a text breaks the rules of JsonShapeError (cli/json_document.h): found by one pass over
// the bytes, with a stack no deeper than the limit, so any nesting is looked at safely.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

struct ShapeFault {
  std::size_t offset;  // of the byte that breaks the rule
  std::string what;    // e.g. "nested deeper than 256 levels"
};

// The first such fault, reading `text` as JSON; none when it keeps them all. Syntax is the
// parser's to judge: on a text it refuses, a fault found after the parser's is not looked at.
std::optional<ShapeFault> firstShapeFault(std::string_view text);

}  // namespace cli
