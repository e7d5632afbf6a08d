/*
 * Runs the CP932 reader and writer on real files in the test's temporary folder. The line reader
 * and the writer work in pieces, so their tests vary the piece or write size and expect the same
 * result as for the whole text. The remaining tests cover whole-file reads and tell an empty file,
 * which gives an empty text, from a path that cannot be read, which gives no value.
 */
#include "text/cp932_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "text/codec.h"
#include "support/file_bytes.h"

namespace tess::text {
namespace {

using namespace std::string_view_literals;
using Lines = std::vector<std::string>;

std::filesystem::path TempFile(const char* name) { return std::filesystem::path(testing::TempDir()) / name; }

using support::ReadBytes;

// Reads until Next returns false. A file that did not open also ends there, so an empty result
// does not tell it from an empty file.
Lines ReadAll(const std::filesystem::path& path, LineEnds ends, TextBytes bytes, std::size_t piece) {
  Cp932LineReader reader(path.string(), ends, bytes, piece);
  Lines lines;
  for (std::string line; reader.Next(line);) lines.push_back(line);
  return lines;
}

TEST(Cp932LineReader, EveryRuleHoldsAcrossPieceBoundaries) {
  // Each text is read in pieces of 1 to 8 bytes, so that every pair of bytes
  // falls across a boundary somewhere; the lines are those of the whole text.
  struct Case {
    const char* legend;
    LineEnds ends;
    // With Cp932, 0x81 claims the byte after it, so the first CR of "a\x81\rb\rc" stays in the
    // line and only the second ends one. ProgramText lines come back undecoded.
    TextBytes bytes;
    std::string text;
    // Lines come without their ends. In "a\r\r\nb" the first CR ends "a", the CR LF ends an empty
    // line, and "b" counts although nothing ends it. An end at the close of the text opens no
    // further line.
    Lines lines;
  } cases[] = {
      {"script lines: a lone LF stays", LineEnds::CrLfOrCr, TextBytes::Cp932, "a\r\nb\rc\nd\r\n", {"a", "b", "c\nd"}},
      {"script lines: CR CR LF", LineEnds::CrLfOrCr, TextBytes::Cp932, "a\r\r\nb", {"a", "", "b"}},
      {"every line end", LineEnds::CrLfCrOrLf, TextBytes::Cp932, "a\r\nb\rc\nd\n\re", {"a", "b", "c", "d", "", "e"}},
      {"lead byte and trail split (東京)", LineEnds::CrLfOrCr, TextBytes::Cp932, "\x93\x8C\x8B\x9E\r\n", {"東京"}},
      {"a lead byte takes the CR after it", LineEnds::CrLfOrCr, TextBytes::Cp932, "a\x81\rb\rc",
       {"a\U000F0081\rb", "c"}},
      {"the mark is CP932 bytes here", LineEnds::CrLfOrCr, TextBytes::Cp932, "\xEF\xBB\xBFx",
       {FromCp932(std::string_view("\xEF\xBB\xBFx"))}},
      // Lines longer than the eight bytes the reader passes over at once.
      {"long lines, ends at every place of a word", LineEnds::CrLfCrOrLf, TextBytes::Cp932,
       "0123456789abcdef\r\n0123456789abcde\n0123456789abcd\r0123456\r\n01234567\r\n",
       {"0123456789abcdef", "0123456789abcde", "0123456789abcd", "0123456", "01234567"}},
      {"a lead byte deep in a long line takes the CR after it", LineEnds::CrLfOrCr, TextBytes::Cp932,
       "abcdefghijklmno\x81\rop\x93\x8C\x8B\x9Eqrstuvwxyz\r\n",
       {"abcdefghijklmno\U000F0081\rop東京qrstuvwxyz"}},
      {"long program text: lead bytes are no CP932", LineEnds::CrLfCrOrLf, TextBytes::ProgramText,
       "東京タワー展望台,abc\r\n\xE6\x9D\xB1\n", {"東京タワー展望台,abc", "東"}},
  };
  const auto path = TempFile("text_cp932_lines.txt");
  for (const auto& c : cases) {
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before a reader opens it.
    std::ofstream(path, std::ios::binary) << c.text;
    // In pieces of one byte a CR is the last of its piece, and only the next piece tells whether
    // an LF belongs to the same line end.
    for (std::size_t piece : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 64}) {
      EXPECT_EQ(ReadAll(path, c.ends, c.bytes, piece), c.lines) << c.legend << ", pieces of " << piece;
    }
  }
  std::filesystem::remove(path);
}

TEST(Cp932Writer, PiecesGiveTheBytesOfTheWholeText) {
  // Longer than two pieces, with characters split between writes and broken
  // UTF-8 sequences that the encoder walks by their first byte.
  std::string text;
  while (text.size() < 3 * Cp932Writer::kPieceSize) text += "東京,abc\r\n\xE3\x41z\x80ー\r\n";
  const std::string expected = ToCp932String(text);
  const auto path = TempFile("text_cp932_writer.txt");
  // The text repeats every 21 bytes. Writes of 7 cut each repeat at the same places, one of them
  // inside the broken sequence that starts with 0xE3. As 4096 is 195 * 21 + 1, each full write of
  // that size ends one byte further into the repeat, the first inside 東.
  for (std::size_t chunk : {std::size_t{7}, std::size_t{4096}, text.size()}) {
    // The path is the same in each round, so a writer that appended would fail from the second
    // round on.
    Cp932Writer out(path.string());
    ASSERT_TRUE(out.IsOpen());
    for (std::size_t at = 0; at < text.size(); at += chunk) out.Write(std::string_view(text).substr(at, chunk));
    // The comparison has to wait for Close, since bytes may still be held back until then.
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path), expected) << "writes of " << chunk << " bytes";
  }
  std::filesystem::remove(path);
  EXPECT_FALSE(Cp932Writer((TempFile("no-such-folder") / "x.txt").string()).IsOpen());
}

TEST(Cp932File, ReadsAWholeFileAsItsBytesOrDecoded) {
  const auto path = TempFile("text_cp932_whole.mps");
  // 東京 in CP932 is 93 8C 8B 9E; line ends stay as they are.
  const std::string bytes = std::string("WPT\x93\x8C\x8B\x9E\r\n\n\rend\0x"sv);
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(ReadFileBytes(path.string()), bytes);
  // The sv literals keep the NUL and the "x" after it; a plain C string would end at the NUL and
  // leave the rest untested.
  EXPECT_EQ(ReadCp932File(path.string()), std::string("WPT東京\r\n\n\rend\0x"sv));
  std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
  EXPECT_EQ(ReadFileBytes(path.string()), "");
  std::filesystem::remove(path);
}

TEST(Cp932File, APathThatIsNoReadableFileGivesNothing) {
  // On Linux a folder can be opened for reading and only the read fails, so a successful open does
  // not yet prove a readable file.
  const auto folder = TempFile("text_cp932_folder.mps");
  std::filesystem::create_directories(folder);
  // Legend: what the path names, the path.
  const std::pair<const char*, std::string> cases[] = {
      {"nothing", TempFile("text_cp932_missing.mps").string()},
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
  // Writing to a folder's path has to report failure and leave the folder in place.
  EXPECT_FALSE(WriteCp932File(folder.string(), "x"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  std::filesystem::remove(folder);
}

}  // namespace
}  // namespace tess::text
