// The live paper's image: due at most every few seconds while bytes come, written only when
// something changed, and always whole.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "cli/live_paper.h"
#include "cli/utf8_path.h"
#include "support/file_bytes.h"
#include "support/temp_folder.h"

namespace pq207test {
namespace {

namespace fs = std::filesystem;

void feedText(cli::LivePaper& paper, const std::string& text) {
  paper.feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

TEST(LivePaper, IsDueEveryFewSecondsWhileBytesComeAndRewrittenOnlyWhenChanged) {
  const TempFolder folder;
  const fs::path png = folder.path() / "paper.png";
  cli::LivePaper paper({}, cli::utf8Text(png), 1000);
  EXPECT_EQ(paper.msUntilRefresh(1000), std::nullopt);

  feedText(paper, "Hello\n");
  EXPECT_EQ(paper.msUntilRefresh(1000), 3000u);
  EXPECT_EQ(paper.msUntilRefresh(2500), 1500u);
  EXPECT_EQ(paper.msUntilRefresh(9000), 0u);
  std::string error;
  ASSERT_TRUE(paper.render(9000, error)) << error;
  const std::string first = readBytes(png);
  EXPECT_FALSE(first.empty());
  EXPECT_FALSE(fs::exists(folder.path() / ".paper.png.tmp"));
  EXPECT_EQ(paper.msUntilRefresh(9000), std::nullopt);

  // Nothing new: the image is left as it is.
  fs::remove(png);
  ASSERT_TRUE(paper.render(9500, error)) << error;
  EXPECT_FALSE(fs::exists(png));

  feedText(paper, "World\n");
  EXPECT_EQ(paper.msUntilRefresh(10000), 2000u);  // three seconds after the last image
  ASSERT_TRUE(paper.render(12000, error)) << error;
  EXPECT_NE(readBytes(png), first);
}

TEST(LivePaper, AnImageThatCannotBeWrittenLeavesNothingBehind) {
  const TempFolder folder;
  const fs::path png = folder.path() / "missing" / "paper.png";
  cli::LivePaper paper({}, cli::utf8Text(png), 0);
  std::string error;
  EXPECT_FALSE(paper.render(0, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(fs::exists(png.parent_path()));
  // Still due: the next try may find its folder.
  fs::create_directory(png.parent_path());
  EXPECT_TRUE(paper.render(0, error)) << error;
  EXPECT_TRUE(fs::exists(png));
}

}  // namespace
}  // namespace pq207test
