/*
 * The tests pin the way from a map script back to WPT text. MpsTextToWpt turns tagged point and
 * line statements into WP, RN, RP and TP lines, and the smaller functions it can be checked
 * against are tested below it: ParseCrtd for date stamps, PosParts and GetPosPair for coordinate
 * lists, FormatWptCommand for the line layouts. The helpers build script fragments and split the
 * result into lines. Index 0 of a result is the datum line, so converted objects start at index 1.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proatlas/convert_mps.h"
#include "proatlas/crtd.h"
#include "proatlas/pos_pair.h"
#include "proatlas/wpt_command.h"
#include "script_test_util.h"

namespace {

using namespace tess::proatlas;
using proatlas_test::CrLfLines;
using proatlas_test::FixedNow;

// Written first even for an empty script. The blank after Tokyo mean belongs to the output and is
// absent from the WPT input used below.
const char kDatumLine[] = "Datum,Tokyo mean ,Bessel 1841,739.845,0.10037483,-128,481,664";

// The direction comes first here because most tests vary only that; MpsTextToWpt itself takes
// origin and destination before it.
std::vector<std::string> ToWpt(const std::string& script, const std::string& rp = "1",
                               const std::string& origin = "", const std::string& destination = "") {
  return CrLfLines(MpsTextToWpt(script, origin, destination, rp, FixedNow()));
}

// The same oid and gid serve for all points, since the conversion goes by the tag at the start of
// str.
std::string Point(const std::string& pos, const std::string& str, const std::string& info) {
  return "\t\tpoint\toid=\"1\"\r\n\t\t\t\tgid=\"5131\"\r\n\t\t\t\tpos=\"" + pos +
         "\"\r\n\t\t\t\tstr=\"" + str + "\"\r\n\t\t\t\tstrformat=\"right\"\r\n\t\t\t\tinfo=\"" +
         info + "\";\r\n";
}

// The gid stays 5132 even when a test passes a [TR] tag, so those tests also show that the tag,
// not the group, makes a line a track.
std::string Line(const std::string& pos, const std::string& str, const std::string& info = "") {
  return "\t\tline\toid=\"2\"\r\n\t\t\t\tgid=\"5132\"\r\n\t\t\t\tpos=\"" + pos +
         "\"\r\n\t\t\t\tstr=\"" + str + "\"\r\n\t\t\t\tinfo=\"" + info + "\";\r\n";
}

// Shows what a round trip keeps and what it changes. The script holds seconds to one decimal, so
// 35.401234, which is 35 degrees 40 minutes 12.34 seconds, returns as 35.401230. The waypoint
// keeps its time through the CRTD stamp; route and track points have none and get the current
// time. Route points are renamed from the route name and a number, so A001 becomes R11.
TEST(MpsTextToWpt, WorkedExampleComesBack) {
  const std::string wpt =
      "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n"
      "WP,DMS,HOME,35.401234,139.453012,05/20/2002,09:15:00,CRTD 09:15 20-MAY-02\r\n"
      "RN,1,R1\r\n"
      "RP,DMS,A001,35.300000,139.300000,07/20/2002,10:00:00,\r\n"
      "RP,DMS,A002,35.310000,139.310000,07/20/2002,10:00:00,\r\n"
      "TP,DMS,35.000000,139.000000,07/20/2002,10:00:00,1\r\n"
      "TP,DMS,35.001000,139.000000,07/20/2002,10:05:00,0\r\n"
      "TP,DMS,35.002000,139.000000,07/20/2002,10:10:00,0\r\n";
  // Step 1 also writes the track points as single point statements. Their str has no tag, so the
  // way back takes the track from its line alone and doubles nothing.
  const std::string script = WptTextToMps(wpt, 0, 1, FixedNow());
  const std::vector<std::string> expected = {
      kDatumLine,
      "WP,DMS,HOME  , 35.401230, 139.453010,05/20/2002,09:15:00,CRTD 09:15 20-MAY-02",
      "RN,1,R1 ",
      "RP,DMS,R11, 35.300000, 139.300000,12/18/2026,13:45:00,RtNo:1 RpNum:2",
      "RP,DMS,R12, 35.310000, 139.310000,12/18/2026,13:45:00,RtNo:1 RpNum:2",
      "TP,DMS, 35.000000, 139.000000,12/18/2026,13:45:00,1",
      "TP,DMS, 35.001000, 139.000000,12/18/2026,13:45:00,0",
      "TP,DMS, 35.002000, 139.000000,12/18/2026,13:45:00,0",
  };
  EXPECT_EQ(ToWpt(script), expected);
}

// Untagged points, unknown tags and tagged circles are all left out, which leaves the datum line
// alone.
TEST(MpsTextToWpt, OnlyTaggedPointsAndLinesConvert) {
  const std::string script = "//Header:Prog:\"1\";\r\nmapserver script ver=\"1.0\";\r\n" +
                             Point("1/0/0,2/0/0", "Start", "x") + Line("> 1/0/0,2/0/0", "[XX]") +
                             "\t\tcircle\toid=\"3\"\r\n\t\t\t\tstr=\"[WP]C\";\r\nmapserver end;\r\n";
  EXPECT_EQ(ToWpt(script), std::vector<std::string>{kDatumLine});
  EXPECT_EQ(ToWpt(""), std::vector<std::string>{kDatumLine});
}

TEST(MpsTextToWpt, Waypoints) {
  // Identifiers are filled with blanks to six characters, and longer ones stay whole. A stamp is
  // found anywhere in the info and in lower case too, so 31-dec-99 sets 12/31/1999.
  const auto lines = ToWpt(Point(" 35/40/12.3 , 139/45/30.1", "[WP]AB", "plain note") +
                           Point("35/0/0,135/0/0", "[WP]東京駅タワー前", "x CRTD 23:59 31-dec-99, y") +
                           Point("35/0/0,135/0/0", "[WP]C\tD", "first\r\n second\nthird\tend"));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "WP,DMS,AB    , 35.401230, 139.453010,12/18/2026,13:45:00,plain note");
  // The whole identifier; an info holding a comma is one quoted field.
  EXPECT_EQ(lines[2],
            "WP,DMS,東京駅タワー前, 35.000000, 135.000000,12/31/1999,23:59:00,\"x CRTD 23:59 31-dec-99, y\"");
  // TABs stay inside quoted fields; line breaks would end the line: spaces.
  EXPECT_EQ(lines[3], "WP,DMS,\"C\tD\"   , 35.000000, 135.000000,12/18/2026,13:45:00,\"first  second third\tend\"");
}

// Point names are the first three characters of the trimmed route name plus a number. Eight
// coordinates make four pairs, hence Tok1 to Tok4.
TEST(MpsTextToWpt, RouteNumbering) {
  const std::string tokyo = Line("> 1/0/0,2/0/0,3/0/0,4/0/0,5/0/0,6/0/0,7/0/0,8/0/0", "[RT] Tokyo ");
  // The prefix RP,DMS, is seven characters long, so the identifier runs from index 7 to the next
  // comma.
  auto idents = [](const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      if (line.starts_with("RP,DMS,")) out.push_back(line.substr(7, line.find(',', 7) - 7));
    }
    return out;
  };
  struct Case {
    const char* legend;
    const char* rp;
    const char* origin;
    const char* destination;
    std::vector<std::string> idents;
  };
  // Direction 2 counts the numbers down. Origin and destination replace the names of the first and
  // last point as written, whichever number stood there.
  const Case cases[] = {
      {"up", "1", "", "", {"Tok1", "Tok2", "Tok3", "Tok4"}},
      {"down", "2", "", "", {"Tok4", "Tok3", "Tok2", "Tok1"}},
      {"down with origin", "2", "ORG", "", {"ORG", "Tok3", "Tok2", "Tok1"}},
      {"up with both names", "1", "ORG", "DST", {"ORG", "Tok2", "Tok3", "DST"}},
  };
  for (const Case& c : cases) {
    const auto lines = ToWpt(tokyo, c.rp, c.origin, c.destination);
    EXPECT_EQ(lines[1], "RN,1,Tokyo ") << c.legend;
    EXPECT_EQ(idents(lines), c.idents) << c.legend;
  }
  // With a single point both names apply to the same line, and the origin wins.
  EXPECT_EQ(idents(ToWpt(Line("1/0/0,2/0/0", "[RT]One"), "1", "ORG", "DST")),
            std::vector<std::string>{"ORG"});
  // Routes are numbered in order.
  const auto two = ToWpt(Line("1/0/0,2/0/0", "[RT]A") + Line("1/0/0,2/0/0", "[RT]B"));
  // Each route here takes two lines, RN and one RP, so the second RN is at index 3.
  EXPECT_EQ(two[1], "RN,1,A ");
  EXPECT_EQ(two[3], "RN,2,B ");
}

TEST(MpsTextToWpt, LinePosValues) {
  struct Case {
    const char* legend;
    const char* pos;
    std::size_t points;
    const char* first_lat;
  };
  // Arrow signs and the blank after them are removed before the list is split, otherwise the first
  // latitude would not be a number. Points are counted in whole pairs: three coordinates give one
  // point and the third is dropped.
  const Case cases[] = {
      {"<> loses both", "<>1/0/0,2/0/0", 1, " 1.000000"},
      {">< loses both", "><1/0/0,2/0/0", 1, " 1.000000"},
      {"< loses one", "<1/0/0,2/0/0", 1, " 1.000000"},
      {"> and the space of the writer", "> 1/0/0,2/0/0", 1, " 1.000000"},
      {"an odd coordinate is ignored", "1/0/0,2/0/0,3/0/0", 1, " 1.000000"},
      {"lone LFs do not disturb", "1/0/0,2/0/0,\n3/0/0,4/0/0\n", 2, " 1.000000"},
      {"empty", "", 0, ""},
  };
  for (const Case& c : cases) {
    const auto lines = ToWpt(Line(c.pos, "[TR]#1"));
    // The extra line is the datum. This must hold before lines[1] is read, and an empty list has
    // no such line.
    ASSERT_EQ(lines.size(), 1 + c.points) << c.legend;
    if (c.points == 0) continue;
    // The latitude field begins at index 7 with a blank, so the search for its closing comma can
    // start at 8.
    EXPECT_EQ(lines[1].substr(7, lines[1].find(',', 8) - 7), c.first_lat) << c.legend;
    EXPECT_TRUE(lines[1].ends_with(",1")) << c.legend;
    // Only the first point of a track has the start flag 1; with one point the last line is also
    // the first.
    EXPECT_TRUE(lines.back().ends_with(c.points == 1 ? ",1" : ",0")) << c.legend;
  }
}

TEST(ParseCrtd, Table) {
  struct Case {
    const char* stamp;
    const char* date;
    const char* time;
  };
  // Month names are matched in any case, with APL and JLY accepted too, and an unknown one counts
  // as January. Two-digit years up to 49 belong to 2000 and from 50 to 1900. A bare CRTD still
  // gives a result, with day 00 and no hours or minutes, so callers must not rely on a valid date.
  const Case cases[] = {
      {"CRTD 09:15 20-MAY-02", "05/20/2002", "09:15:00"},
      {"CRTD 10:00 01-APR-05", "04/01/2005", "10:00:00"},  // the common spelling of April
      {"CRTD 10:00 01-APL-05", "04/01/2005", "10:00:00"},
      {"CRTD 10:00 04-JUL-05", "07/04/2005", "10:00:00"},
      {"CRTD 10:00 04-JLY-05", "07/04/2005", "10:00:00"},
      {"CRTD 10:00 04-Dec-05", "12/04/2005", "10:00:00"},
      {"CRTD 10:00 04-XYZ-05", "01/04/2005", "10:00:00"},
      {"CRTD 10:00 04-JAN-49", "01/04/2049", "10:00:00"},
      {"CRTD 10:00 04-JAN-50", "01/04/1950", "10:00:00"},
      {"CRTD", "01/00/2000", ":00"},
  };
  for (const Case& c : cases) {
    const DateAndTime parsed = ParseCrtd(c.stamp);
    EXPECT_EQ(parsed.date, c.date) << c.stamp;
    EXPECT_EQ(parsed.time, c.time) << c.stamp;
  }
}

// A comma separates parts and is dropped, while an ampersand ends a part and stays in it. An
// exclamation mark separates nothing and moves to the front of its part. A line break after a
// comma is removed.
TEST(GetPosPair, PartsAndPairs) {
  EXPECT_EQ(PosParts("a,b,c"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(PosParts("a&b,c"), (std::vector<std::string>{"a&", "b", "c"}));
  EXPECT_EQ(PosParts("a!b,c"), (std::vector<std::string>{"!ab", "c"}));
  EXPECT_EQ(PosParts("a,\nb"), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(PosParts("").empty());
  // Pairs count from 1, so pair 2 is made of parts 3 and 4. The count covers whole pairs: five
  // parts give 2.
  const PosPair second = GetPosPair("1,2,3,4,5", 2);
  EXPECT_EQ(second.lat, "3");
  EXPECT_EQ(second.lon, "4");
  EXPECT_EQ(second.count, 2u);
  // A pair past the end has empty texts and raises no error.
  EXPECT_EQ(GetPosPair("1,2", 2).lat, "");
}

// Only latitude and longitude get a blank in front. TP has no identifier, so its coordinates come
// one field earlier than in WP and RP. An unknown word yields an empty string.
TEST(FormatWptCommand, Layouts) {
  EXPECT_EQ(FormatWptCommand("WP", {"DMS", "ID", "1", "2", "d", "t", "c"}), "WP,DMS,ID, 1, 2,d,t,c");
  EXPECT_EQ(FormatWptCommand("RP", {"DMS", "ID", "1", "2", "d", "t", "c"}), "RP,DMS,ID, 1, 2,d,t,c");
  EXPECT_EQ(FormatWptCommand("RN", {"3", "name "}), "RN,3,name ");
  EXPECT_EQ(FormatWptCommand("TP", {"DMS", "1", "2", "d", "t", "0"}), "TP,DMS, 1, 2,d,t,0");
  EXPECT_EQ(FormatWptCommand("Datum", {"x,y"}), "Datum,x,y");
  EXPECT_EQ(FormatWptCommand("XX", {"a"}), "");
}

}  // namespace
