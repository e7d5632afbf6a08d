/*
 * Replaces files in a real temporary directory through a link, under a new name, through a
 * dangling link and without a commit, then checks the contents, permissions and names left behind.
 */
#include "text/replacing_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/file_bytes.h"

namespace tess::text {
namespace {

namespace fs = std::filesystem;
using support::ReadBytes;
using support::WriteBytes;

TEST(ReplacingFile, ReplacesWhatALinkNamesAndKeepsItsPermissions) {
  const fs::path dir = fs::path(testing::TempDir()) / "replacing_file";
  // A failed ASSERT below returns before the final cleanup, so leftovers of an earlier run are
  // cleared here.
  fs::remove_all(dir);
  fs::create_directories(dir);
  WriteBytes(dir / "real", "old");
  ::chmod((dir / "real").c_str(), 0640);
  // The relative target resolves against the link's own directory, not the working directory.
  fs::create_symlink("real", dir / "link");
  fs::create_symlink("nowhere", dir / "dangling");

  EXPECT_TRUE(ReplaceFileBytes((dir / "link").string(), "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "link"));
  EXPECT_EQ(ReadBytes(dir / "real"), "new");
  EXPECT_EQ(fs::status(dir / "real").permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

  EXPECT_TRUE(ReplaceFileBytes((dir / "fresh").string(), "x", Sync::None)) << "a new name";
  EXPECT_FALSE(ReplaceFileBytes((dir / "dangling").string(), "x")) << "a link to nothing";
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  {
    ReplacingFile abandoned((dir / "real").string());
    ASSERT_TRUE(abandoned.IsOpen());
    abandoned.Write("half");
  }  // never committed
  EXPECT_EQ(ReadBytes(dir / "real"), "new");
  // The exact list also catches a stray extra file from any step above; sorting is needed because
  // directory iteration has no set order.
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dangling", "fresh", "link", "real"}));
  fs::remove_all(dir);
}

}  // namespace
}  // namespace tess::text
