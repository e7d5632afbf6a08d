#include "text/cp932_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tess::text {
namespace {

using namespace std::string_view_literals;

std::filesystem::path TempPath(const std::string& name) { return std::filesystem::path(testing::TempDir()) / name; }

TEST(Cp932File, ReadsAWholeFileAsItsBytesOrDecoded) {
  const auto path = TempPath("text_cp932_whole.mps");
  // 東京 in CP932 is 93 8C 8B 9E; line ends stay as they are.
  const std::string bytes = std::string("WPT\x93\x8C\x8B\x9E\r\n\n\rend\0x"sv);
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(ReadFileBytes(path.string()), bytes);
  EXPECT_EQ(ReadCp932File(path.string()), std::string("WPT東京\r\n\n\rend\0x"sv));
  std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
  EXPECT_EQ(ReadFileBytes(path.string()), "");
  std::filesystem::remove(path);
}

TEST(Cp932File, APathThatIsNoReadableFileGivesNothing) {
  const auto folder = TempPath("text_cp932_folder.mps");
  std::filesystem::create_directories(folder);
  // Legend: what the path names, the path.
  const std::pair<const char*, std::string> cases[] = {
      {"nothing", TempPath("text_cp932_missing.mps").string()},
      {"a folder", folder.string()},
  };
  for (const auto& [legend, path] : cases) {
    EXPECT_EQ(ReadFileBytes(path), std::nullopt) << legend;
    EXPECT_EQ(ReadCp932File(path), std::nullopt) << legend;
    Cp932LineReader reader(path, LineEnds::CrLfOrCr, TextBytes::Cp932);
    EXPECT_FALSE(reader.IsOpen()) << legend;
    std::string line;
    EXPECT_FALSE(reader.Next(line)) << legend;
  }
  EXPECT_FALSE(WriteCp932File(folder.string(), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove(folder);
}

TEST(Cp932File, WritesTheBytesOfTheWholeTextEncoded) {
  const auto path = TempPath("text_cp932_written.mps");
  // Longer than one piece of the writer, with a character across its edge.
  std::string text(Cp932Writer::kPieceSize - 1, 'a');
  text += "東京\r\n";
  ASSERT_TRUE(WriteCp932File(path.string(), text));
  EXPECT_EQ(ReadFileBytes(path.string()), std::string(Cp932Writer::kPieceSize - 1, 'a') + "\x93\x8C\x8B\x9E\r\n");
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace tess::text
