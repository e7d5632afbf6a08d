// The pure steps of the import sources.
#include "app/import_text.h"
#include "harness.h"

namespace tess::app::testing {
namespace {

// The cases settle two less obvious rules. LF CR counts as one line end, while CR CR and LF LF
// count as two. One line end at the very end of the text is dropped, so "a\r\r" loses its last and
// gives "a\r\n".
TEST(NormalizeLineEnds, EveryLineEndBecomesCrLf) {
  // Legend: input, output.
  const std::pair<std::string, std::string> cases[] = {
      {"a\rb", "a\r\nb"},   {"a\nb", "a\r\nb"},       {"a\r\nb", "a\r\nb"},
      {"a\n\rb", "a\r\nb"}, {"a\n\nb", "a\r\n\r\nb"}, {"a\r\rb", "a\r\n\r\nb"},
      {"a\r\n", "a"},       {"a\n", "a"},             {"a\r\r", "a\r\n"},
      {"", ""},             {"\r\n", ""},             {"a\r\n\r\nb\n", "a\r\n\r\nb"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(NormalizeLineEnds(in), out) << in;
}

// The folder keeps its trailing separator, so folder and name joined give the path again. Both the
// backslash and the slash separate; without either the folder is empty, and a path that ends in
// one has an empty name.
TEST(SplitPath, NameAndFolder) {
  EXPECT_EQ(SplitPath("C:\\x\\y.tsl").name, "y.tsl");
  EXPECT_EQ(SplitPath("C:\\x\\y.tsl").folder, "C:\\x\\");
  EXPECT_EQ(SplitPath("y.tsl").name, "y.tsl");
  EXPECT_EQ(SplitPath("y.tsl").folder, "");
  EXPECT_EQ(SplitPath("http://h/a/b.txt").name, "b.txt");
  EXPECT_EQ(SplitPath("/tmp/").name, "");
}

// The number after a row is the rule it exercises. Order matters: a line that rule 7 takes for a
// record must not reach rule 12, even when a field reads "line". An unrecognised line does not end
// the search, and a text with no match gives an empty kind.
TEST(DetectTextFormat, TwelveRules) {
  // Legend: the lines of the text, the kind recognised.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"Tessaloran\tVer. 1.0.0"}, ".tsl"},                        // 1
      {{"1\t130\teTrex"}, ".tsl"},                                 // 2
      {{"WPT\tDegreeType\tDatum"}, ".tsl"},                        // 3
      {{"RTH\tnmbr\tcmnt"}, ".tsl"},                               // 4
      {{"TRH\ttrk_pnt_num"}, ".tsl"},                              // 5
      {{"Datum,WGS84,WGS84,0,0,0,0,0"}, ".txt"},                   // 6
      {{"x,Tokyo mean"}, ".txt"},                                  // 6
      {{"WP,D,P1,35,139,07/18/2002,09:05:03,memo"}, ".txt"},       // 7
      // A record line is its format whatever its fields hold: no MPS statement.
      {{"WP,D,P1,35,139,07/18/2002,09:05:03,line"}, ".txt"},       // 7, not 12
      {{"WP,D,LINE,35,139,07/18/2002,09:05:03,memo"}, ".txt"},
      {{"RP,D,Point,35,139,,,"}, ".txt"},
      {{"TP,D,35,139,point,line,1"}, ".txt"},
      {{"RN,1,LINE"}, ".txt"},
      {{"WPT\tD\tWGS84\tPOINT"}, ".tsl"},
      {{"wpt\tDMS\tTokyo"}, ".tsl"},                               // 8, any case
      {{"左上 北緯 : 35度40分12.34秒  東経 : 139度45分03.50秒"}, ".pa"},  // 9
      {{"右下 北緯 : 35度39分00.00秒"}, ".pa"},                     // 10
      {{"//header of a script"}, ".mps"},                          // 11
      {{"\tpoint\t1"}, ".mps"},                                    // 12
      {{"<html>", "", "no format here"}, ""},
      {{"nothing", "Datum,WGS84"}, ".txt"},                        // a later line
      {{}, ""},
  };
  for (const auto& [lines, kind] : cases) EXPECT_EQ(DetectTextFormat(lines), kind) << lines.size();
}

// The result runs latitude then longitude, upper left corner before lower right. The closing 秒 is
// cut off each value.
TEST(MapBlock, CornerTexts) {
  auto c = ParseMapBlock("左上 北緯 : 35度40分12.34秒  東経 : 139度45分03.50秒",
                         "右下 北緯 : 35度39分00.00秒  東経 : 139度46分00.00秒");
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)[0], "35度40分12.34");
  EXPECT_EQ((*c)[1], "139度45分03.50");
  EXPECT_EQ((*c)[2], "35度39分00.00");
  EXPECT_EQ((*c)[3], "139度46分00.00");
  // One corner without its longitude is enough to fail the whole block.
  EXPECT_FALSE(ParseMapBlock("左上 北緯 : 35度40分12.34秒", "右下 北緯 : 35度39分00.00秒  東経 : 139度46分00.00秒"));
  EXPECT_FALSE(ParseMapBlock("左上 北緯 : 35度40分12.34秒  東経 : 139度45分03.50秒", " 右下 北緯 : 35度"));
}

// Zeros pad the number to three digits, but a longer one is neither cut nor wrapped: 1234 keeps
// all four.
TEST(ClipIdent, ThreeDigitsAtLeast) {
  EXPECT_EQ(ClipIdent(0), "TSL000");
  EXPECT_EQ(ClipIdent(12), "TSL012");
  EXPECT_EQ(ClipIdent(1234), "TSL1234");
}

TEST(DownloadPath, StaysInsideTheFolderAndNeverReplaces) {
  TestFolder f;
  // Legend: address, the name it is downloaded under.
  const std::pair<const char*, const char*> cases[] = {
      {"http://h/a.txt", "a.txt"},
      {"http://h/dir/..", "download1"},
      {"http://h/", "download1"},
      {"http://h/Temp.txt", "download1.txt"},
      {"http://h/TEMPCLIP.tsl", "download1.tsl"},
      {"http://h/..hidden.tsl", "hidden.tsl"},
      {"http://h/x%2F..%2Fy.mps", "x%2F..%2Fy.mps"},
  };
  // Two rows expect the same download1, so the call may only choose a name and must not create the
  // file. The %2F row shows that escapes stay undecoded and cannot turn into folder separators.
  for (const auto& [address, name] : cases) EXPECT_EQ(DownloadPath(f.path, address), f.path / name) << address;
  // Once a.txt exists the fallback name is used, again with the extension of the address.
  WriteBytes(f / "a.txt", "taken");
  EXPECT_EQ(DownloadPath(f.path, "http://h/a.txt"), f.path / "download1.txt");
}

}  // namespace
}  // namespace tess::app::testing
