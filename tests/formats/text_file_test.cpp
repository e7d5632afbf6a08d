/*
 * Checks how text files become lines and how they are written. DecodeTextLines takes all bytes at
 * once, and its result is the yardstick for TextLineReader, which gets the same bytes from disk in
 * small pieces. WriteTextFile and ReadTextLines run as a pair, with a look at the raw bytes in
 * between. The file tests share one temporary folder, so each has its own name there.
 */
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

// Bytes without a mark are taken as CP932. The mark EF BB BF switches to UTF-8 and is not part of
// the first line.
TEST(DecodeTextLines, DecodesCp932AndUtf8AfterItsMark) {
  // 東京 in CP932 is 93 8C 8B 9E.
  EXPECT_EQ(DecodeTextLines("WP,\x93\x8C\x8B\x9E\r\n"), Lines{"WP,東京"});
  EXPECT_EQ(DecodeTextLines("\xEF\xBB\xBFWP,東京\r\n"), Lines{"WP,東京"});
}

TEST(TextLineReader, PiecesOfAnySizeGiveTheLinesOfTheWholeFile) {
  // Each text is read in pieces of 1 to 8 bytes, so that every pair below
  // falls across a piece boundary somewhere.
  struct Case {
    const char* legend;
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"CR LF split between pieces", "ab\r\ncd\r\n\r\nef", {"ab", "cd", "", "ef"}},
      {"lone CR then LF CR", "a\rb\n\rc", {"a", "b", "", "c"}},
      {"lead and trail byte split (東京)", "x\x93\x8C\x8B\x9E\r\n\x8B\x9E", {"x東京", "京"}},
      {"trail bytes that look like ASCII (ソ 83 5C, ー 81 5B)", "\x83\x5C,\x81\x5B\n", {"ソ,ー"}},
      {"a lead byte takes the CR after it", "a\x81\r\nb", {"a\U000F0081\r", "b"}},
      {"byte-order mark split", "\xEF\xBB\xBFWP,東京\r\nRP", {"WP,東京", "RP"}},
      {"shorter than the mark", "\xEF\xBB", {"\U000FEFBB"}},
      {"the mark alone", "\xEF\xBB\xBF", {}},
      {"nothing", "", {}},
  };
  const auto path = std::filesystem::path(testing::TempDir()) / "formats_text_pieces.txt";
  // The whole text is decoded first, so a failure there points at the decoding and one in the
  // inner loop at the joining of pieces. A pair that is no character becomes U+F0000 plus its
  // bytes: EF BB gives U+FEFBB.
  for (const auto& c : cases) {
    // The temporary stream closes at the end of this statement, so the bytes are written before a
    // reader opens the file. Binary mode keeps Windows from turning LF into CR LF.
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(DecodeTextLines(c.bytes), c.lines) << c.legend;
    for (std::size_t piece = 1; piece <= 8; ++piece) {
      TextLineReader reader(path.string(), piece);
      ASSERT_TRUE(reader.IsOpen());
      Lines read;
      for (std::string line; reader.Next(line);) read.push_back(line);
      EXPECT_EQ(read, c.lines) << c.legend << ", pieces of " << piece;
    }
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(TextLineReader(path.string()).IsOpen());
}

TEST(TextFile, WritesCp932AndReadsItBack) {
  const auto path = std::filesystem::path(testing::TempDir()) / "formats_text_file.tsl";
  ASSERT_TRUE(WriteTextFile(path.string(), "WPT\t=\"東京\"\r\nRTH\t1\r\n"));
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "WPT\t=\"\x93\x8C\x8B\x9E\"\r\nRTH\t1\r\n");
  // The extra parentheses keep the macro from splitting its argument at the comma between the
  // braces.
  EXPECT_EQ(ReadTextLines(path.string()), (Lines{"WPT\t=\"東京\"", "RTH\t1"}));
  std::filesystem::remove(path);
  // A missing file gives nullopt, not an empty list of lines.
  EXPECT_EQ(ReadTextLines(path.string()), std::nullopt);
}

TEST(TextFile, AFolderIsNoFile) {
  const auto folder = std::filesystem::path(testing::TempDir()) / "formats_text_folder.txt";
  std::filesystem::create_directories(folder);
  EXPECT_FALSE(TextLineReader(folder.string()).IsOpen());
  EXPECT_EQ(ReadTextLines(folder.string()), std::nullopt);
  EXPECT_FALSE(WriteTextFile(folder.string(), "WPT\r\n"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace tess::formats
