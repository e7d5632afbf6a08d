#include "formats/text_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tess::formats {
namespace {

using Lines = std::vector<std::string>;

TEST(DecodeTextLines, AcceptsEveryLineEnd) {
  struct Case {
    const char* legend;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF", "a\r\nb\r\n", {"a", "b"}},
      {"LF", "a\nb\n", {"a", "b"}},
      {"CR", "a\rb\r", {"a", "b"}},
      {"mixed, last line without end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines are kept for the reader to skip", "a\r\n\r\nb", {"a", "", "b"}},
      {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
      {"nothing", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(DecodeTextLines(c.bytes), c.lines) << c.legend;
}

TEST(DecodeTextLines, DecodesCp932AndUtf8AfterItsMark) {
  // 東京 in CP932 is 93 8C 8B 9E.
  EXPECT_EQ(DecodeTextLines("WP,\x93\x8C\x8B\x9E\r\n"), Lines{"WP,東京"});
  EXPECT_EQ(DecodeTextLines("\xEF\xBB\xBFWP,東京\r\n"), Lines{"WP,東京"});
}

TEST(TextFile, WritesCp932AndReadsItBack) {
  const auto path = std::filesystem::path(testing::TempDir()) / "formats_text_file.tsl";
  ASSERT_TRUE(WriteTextFile(path.string(), "WPT\t=\"東京\"\r\nRTH\t1\r\n"));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "WPT\t=\"\x93\x8C\x8B\x9E\"\r\nRTH\t1\r\n");
  EXPECT_EQ(ReadTextLines(path.string()), (Lines{"WPT\t=\"東京\"", "RTH\t1"}));
  std::filesystem::remove(path);
  EXPECT_EQ(ReadTextLines(path.string()), std::nullopt);
}

}  // namespace
}  // namespace tess::formats
