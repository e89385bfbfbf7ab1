// The trace's own JSON writer against the JSON library it replaced: the same bytes for every
// text, control characters and broken UTF-8 included, so traces stay as they were.

#include "cli/json_line.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace {

std::string libraryString(const std::string& text) {
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ownString(const std::string& text) {
  std::string out;
  cli::appendJsonString(out, text);
  return out;
}

TEST(JsonLine, TextsAreEscapedAsTheLibraryDid) {
  const std::string cases[] = {
      "",
      "PRINT(Hello\\n)",
      "quote \" backslash \\ slash /",
      std::string("\x00\x01\x08\x09\x0a\x0b\x0c\x0d\x1b\x1f\x7f", 11),
      "泵站运行 压力",
      "\xF0\x9F\x96\xBC",  // four bytes
      "\x80",              // a continuation byte alone
      "\xC0\x80",          // overlong
      "\xE0\x80\x80",      // overlong, three bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // beyond U+10FFFF
      "\xF5\x80",
      "\xFF"
      "A",
      "\xE4\xB8",  // cut short at the end
      "\xE4\xB8"
      "A",  // cut short before an ASCII byte
      "\xE4\xB8\xE4\xB8\xAD",
      "\xB1\xC3\xD5\xBE",  // code page 936 bytes
  };
  for (const std::string& text : cases) {
    EXPECT_EQ(ownString(text), libraryString(text)) << testing::PrintToString(text);
  }
  // Random bytes, weighted towards the ones that start and continue sequences.
  std::mt19937 random(207);
  const unsigned char interesting[] = {0x00, 0x1F, 0x22, 0x41, 0x5C, 0x7F, 0x80, 0xA0, 0xBF,
                                       0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int n = 0; n < 20000; ++n) {
    std::string text(random() % 8, '\0');
    for (char& c : text) {
      c = static_cast<char>(random() % 2 ? interesting[random() % sizeof interesting]
                                         : random() % 256);
    }
    ASSERT_EQ(ownString(text), libraryString(text)) << testing::PrintToString(text);
  }
}

TEST(JsonLine, FieldsAreWrittenInTheTracesSpacing) {
  std::string out;
  const std::uint8_t bytes[] = {0x1B, 0x40, 0xFF};
  cli::JsonLine(out)
      .number("t", 500)
      .text("event", "write")
      .hex("hex", bytes, 3)
      .boolean("ok", false)
      .end();
  cli::JsonLine(out).real("a", 0.0).real("b", 1.0).real("c", -0.0).real("d", 0.25).end();
  const nlohmann::ordered_json reals{{"a", 0.0}, {"b", 1.0}, {"c", -0.0}, {"d", 0.25}};
  std::string expectedReals = "{";
  for (const auto& [key, value] : reals.items()) {
    if (expectedReals.size() > 1) expectedReals += ", ";
    expectedReals += "\"" + key + "\": " + value.dump();
  }
  EXPECT_EQ(out, "{\"t\": 500, \"event\": \"write\", \"hex\": \"1b40ff\", \"ok\": false}\n" +
                     expectedReals + "}\n");
}

}  // namespace
