// What the host echoes of a file's or a user's text: control characters written out, every
// character kept.

#include <gtest/gtest.h>

#include "cli/shown_text.h"

namespace pq207test {
namespace {

TEST(EscapedForTerminal, WritesOutControlsAndKeepsCharacters) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"泵站 P-104", "泵站 P-104"},
      {"a\nb\r\tc", "a\\nb\\r\\tc"},
      {"\x1b[2J\x07\x7f", "\\x1b[2J\\x07\\x7f"},
      {std::string("nul\0end", 7), "nul\\x00end"},
      {"\xc2\x9b"
       "31m \xc2\xa0",
       "\\u009b31m \xc2\xa0"},                                  // C1 CSI; a no-break space stays
      {"\xff\xc3(\xe6\xb3", "\\xff\\xc3(\\xe6\\xb3"},           // not UTF-8, cut short
      {"\xc0\xaf \xed\xa0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},  // over-long, a surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(cli::escapedForTerminal(c.text), c.shown) << c.shown;
}

TEST(ShortenedForTerminal, KeepsStartAndEndOfLongTextsWholeCharactersOnly) {
  const std::string chinese = "中";  // three bytes
  struct Case {
    std::string text;
    std::string shown;
  };
  const std::string fits = std::string(199, 'a') + "\x1b";
  const Case cases[] = {
      {fits, std::string(199, 'a') + "\\x1b"},
      {std::string(119, 'a') + chinese + std::string(100, 'b'),  // the head's cut in a character
       std::string(119, 'a') + "…" + std::string(40, 'b') + " (222 bytes)"},
      {std::string(200, 'a') + chinese + "\a" + std::string(37, 'c'),  // the tail's cut in one
       std::string(120, 'a') + "…" + chinese + "\\x07" + std::string(37, 'c') + " (241 bytes)"},
  };
  for (const Case& c : cases) EXPECT_EQ(cli::shortenedForTerminal(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace pq207test
