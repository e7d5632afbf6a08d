// ConvertMps on real files: CP932 on disk, both directions, failures reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "geo/degree_text.h"
#include "proatlas/convert_mps.h"
#include "script_test_util.h"
#include "text/codec.h"
#include "support/file_bytes.h"

namespace {

using namespace tess::proatlas;
using proatlas_test::CrLfLines;
using proatlas_test::FixedNow;
using proatlas_test::Objects;
using proatlas_test::TempFolder;

using tess::support::ReadBytes;

// Binary mode keeps CR LF as written on platforms that translate line ends. The stream is a
// temporary, so the file is closed and complete when the function returns.
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Apart from the step, the options are the default texts of MpsOptions: offset 0, no names,
// numbering "1". The mode is read without regard to case: "mps" here and "MPS" in the last test
// both convert.
std::string ToMpsFile(const std::string& source, const std::string& destination,
                      const std::string& step = "-2") {
  return ConvertMps(source, destination, "mps", "0", "", "", "1", step, FixedNow());
}

std::string ToWptFile(const std::string& source, const std::string& destination) {
  return ConvertMps(source, destination, "Wpt", "0", "", "", "1", "-2", FixedNow());
}

// Field i (from 0) of a WPT+ line, without surrounding spaces.
std::string Field(const std::string& line, std::size_t i) {
  // Each pass moves begin to just after the next comma: for field 2 of "RN,1,x" it goes 0, 3, 5.
  // The line must hold at least i commas, or the search starts over at the beginning of the line.
  std::size_t begin = 0;
  for (std::size_t k = 0; k < i; ++k) begin = line.find(',', begin) + 1;
  // For the last field find returns npos; the length is then far too large and substr stops at the
  // end of the line.
  std::string field = line.substr(begin, line.find(',', begin) - begin);
  while (!field.empty() && field.front() == ' ') field.erase(0, 1);
  // Spaces at the end are still there, and the checks of padded identifiers below rely on that.
  return field;
}

// MPS positions hold tenths of a second: a round trip is off by half a tenth at most.
constexpr double kHalfTenth = 0.05 + 1e-6;

// Turns a position into seconds of arc, so that it can be compared with kHalfTenth. The digits
// after the point are minutes and seconds: 35.404567 is 35 degrees 40 minutes 45.67 seconds, or
// 126000 + 2400 + 45.67 = 128445.67.
double Seconds(const std::string& dms) {
  return std::stod(tess::geo::ConvertDegreeText(dms, "DMS", "D")) * 3600.0;
}

TEST(ConvertMpsFiles, RoundTripKeepsIdentsPositionsVerticesAndTracks) {
  TempFolder folder;
  // Shift_JIS texts in identifiers and comments; seconds with hundredths.
  const std::string wpt =
      "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n"
      "WP,DMS,東京駅,35.404567,139.454321,12/18/2026,13:45:00,丸の内 CRTD 13:45 18-DEC-26\r\n"
      "WP,DMS,FUJI01,35.214444,138.434444,12/18/2026,13:45:00,富士山\r\n"
      "RN,1,山手線\r\n"
      "RP,DMS,R1,35.400000,139.450000,12/18/2026,13:45:00,\r\n"
      "RP,DMS,R2,35.410055,139.461234,12/18/2026,13:45:00,\r\n"
      "RP,DMS,R3,35.420000,139.470000,12/18/2026,13:45:00,\r\n"
      "TP,DMS,35.000000,139.000000,07/20/2002,10:00:00,1\r\n"
      "TP,DMS,35.001012,139.000034,07/20/2002,10:05:00,0\r\n"
      "TP,DMS,35.002099,139.000101,07/20/2002,10:10:00,0\r\n"
      "TP,DMS,36.000000,140.000000,07/20/2002,11:00:00,1\r\n"
      "TP,DMS,36.000500,140.000500,07/20/2002,11:01:00,0\r\n";
  const std::string source = folder.File("Temp.txt");
  const std::string script = folder.File("Temp.mps");
  const std::string back = folder.File("Back.txt");
  WriteBytes(source, tess::text::ToCp932String(wpt));

  ASSERT_EQ(ToMpsFile(source, script), script);
  const std::string script_bytes = ReadBytes(script);
  // The raw bytes are searched, not decoded text, which proves the encoding on disk. The
  // identifier is padded to six characters, not six bytes: three characters and three spaces.
  EXPECT_NE(script_bytes.find(tess::text::ToCp932String("str=\"[WP]東京駅   \"")), std::string::npos);
  // Of a comment with a CRTD stamp just the stamp is kept and the words before it are dropped. The
  // comment without a stamp, checked next, stays whole.
  EXPECT_NE(script_bytes.find(tess::text::ToCp932String("info=\"CRTD 13:45 18-DEC-26\"")),
            std::string::npos);
  EXPECT_NE(script_bytes.find(tess::text::ToCp932String("info=\"富士山\"")), std::string::npos);
  EXPECT_NE(script_bytes.find(tess::text::ToCp932String("str=\"[RT]山手線\"")), std::string::npos);

  ASSERT_EQ(ToWptFile(script, back), back);
  const std::vector<std::string> lines = CrLfLines(tess::text::FromCp932(ReadBytes(back)));
  const std::vector<std::string> original = CrLfLines(wpt);
  // The loop compares line i with line i, so the number of lines has to match first.
  ASSERT_EQ(lines.size(), original.size());
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string tag = Field(original[i], 0);
    ASSERT_EQ(Field(lines[i], 0), tag) << i;
    if (tag == "RN") {
      // The route name comes back with a space after it. The line has no position, so the loop
      // goes on from here.
      EXPECT_EQ(lines[i], "RN,1,山手線 ");
      continue;
    }
    // WP and RP carry the identifier in field 2, TP starts its position there.
    const std::size_t lat = tag == "TP" ? 2 : 3;
    // The script rounds to tenths: 45.67 seconds become 45.7, which is off by 0.03 and within the
    // tolerance.
    EXPECT_NEAR(Seconds(Field(lines[i], lat)), Seconds(Field(original[i], lat)), kHalfTenth) << lines[i];
    EXPECT_NEAR(Seconds(Field(lines[i], lat + 1)), Seconds(Field(original[i], lat + 1)), kHalfTenth)
        << lines[i];
    if (tag == "TP") {
      // Field 6 is 1 on the first point of a track and 0 on the others, so this shows that the two
      // tracks stay apart.
      EXPECT_EQ(Field(lines[i], 6), Field(original[i], 6)) << lines[i];
    }
  }
  EXPECT_EQ(Field(lines[1], 2), "東京駅   ");
  EXPECT_EQ(Field(lines[1], 5), "12/18/2026");  // from the stamp
  EXPECT_EQ(Field(lines[1], 7), "CRTD 13:45 18-DEC-26");
  EXPECT_EQ(Field(lines[2], 2), "FUJI01");
  EXPECT_EQ(Field(lines[2], 7), "富士山");
  // Route points do not keep their identifiers: R1 to R3 come back as the route name followed by a
  // number counting up from 1.
  EXPECT_EQ(Field(lines[4], 2), "山手線1");
  EXPECT_EQ(Field(lines[6], 2), "山手線3");
}

TEST(ConvertMpsFiles, AFileOfAnotherProgramConverts) {
  TempFolder folder;
  const std::string script = folder.File("route.mps");
  ASSERT_EQ(ToMpsFile(std::string(TESS_FIXTURES) + "/proatlas/stmwpp-route.txt", script, "0"),
            script);
  const auto objects = Objects(tess::text::FromCp932(ReadBytes(script)));
  ASSERT_EQ(objects.size(), 9u);
  EXPECT_EQ(objects[0].a[2], "50/29/33.4,12/06/19.6");  // from the "D" notation
  // Five letters are padded to six characters; the next name shows that a longer one is not cut to
  // six.
  EXPECT_EQ(objects[0].a[3], "[WP]NARVA ");
  EXPECT_EQ(objects[1].a[3], "[WP]Liebknechtstras");
  EXPECT_EQ(objects[8].a[0], "9");
}

TEST(ConvertMpsFiles, FailuresAreReportedWithAnEmptyResult) {
  TempFolder folder;
  const std::string missing = folder.File("missing.txt");
  const std::string destination = folder.File("out.mps");
  // A success returns the destination path, so a caller tells the two apart by comparing with
  // kConvertFailed.
  EXPECT_EQ(ToMpsFile(missing, destination), kConvertFailed);
  EXPECT_FALSE(std::filesystem::exists(destination));  // nothing left behind
  EXPECT_EQ(ToWptFile(missing, destination), kConvertFailed);
  // A folder opens but cannot be read: a failure, not a crash.
  EXPECT_EQ(ToWptFile(folder.File(""), destination), kConvertFailed);
  EXPECT_FALSE(std::filesystem::exists(destination));
  EXPECT_EQ(ToWptFile(folder.File(""), folder.File("")), kConvertFailed);  // the same folder both ways

  const std::string source = folder.File("in.txt");
  // The source is valid here, so the two failures that follow come from the destination alone.
  WriteBytes(source, "WP,DMS,A,35.1,139.1,07/20/2002,10:00:00,c\r\n");
  EXPECT_EQ(ToMpsFile(source, folder.File("no-such-folder/out.mps")), kConvertFailed);
  EXPECT_EQ(ToMpsFile(source, folder.File("")), kConvertFailed);  // a folder, not a file

  // Any other mode does nothing and returns the destination.
  EXPECT_EQ(ConvertMps(source, destination, "GPX", "0", "", "", "1", "-2", FixedNow()), destination);
  // In such a mode the returned path does not mean that a file was written.
  EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST(ConvertMpsFiles, OptionTextsAreReadByTheirLeadingNumber) {
  TempFolder folder;
  const std::string source = folder.File("in.txt");
  const std::string script = folder.File("out.mps");
  WriteBytes(source,
             "TP,DMS,35.0,139.0,07/20/2002,20:30:00,1\r\nTP,DMS,35.001,139.0,07/20/2002,20:35:00,0\r\n");
  // "9 hours" counts as 9 and "-1x" as -1; the text after the number is ignored.
  ASSERT_EQ(ConvertMps(source, script, "MPS", "9 hours", "", "", "1", "-1x", FixedNow()), script);
  const auto objects = Objects(tess::text::FromCp932(ReadBytes(script)));
  ASSERT_EQ(objects.size(), 1u);
  // 20:30 plus 9 hours is 29:30, so the start moves to 05:30 and the date to the next day.
  EXPECT_EQ(objects[0].a[3], "[TR]#1 Start[07/21/2002 05:30:00]");
}

}  // namespace
