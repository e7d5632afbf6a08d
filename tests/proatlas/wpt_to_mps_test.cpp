/*
 * Converts small WPT+ texts to MPS scripts and checks the result, then checks the helpers beneath
 * the conversion: date shifting, leg statistics, number texts, stamp extraction and the command
 * reader. A case builds its input from line builders, passes it through the converter with a fixed
 * clock, and looks at the script in one of two ways. Whole statements are compared as written when
 * layout matters; otherwise the script is parsed and single attribute values of its points and
 * lines are checked. Those values are addressed by index, so the attribute order of the statements
 * is part of what the cases rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proatlas/convert_mps.h"
#include "proatlas/crtd.h"
#include "proatlas/track_text.h"
#include "proatlas/wpt_command.h"
#include "script_test_util.h"

namespace {

using namespace tess::proatlas;
using proatlas_test::Block;
using proatlas_test::FixedNow;
using proatlas_test::Objects;
using proatlas_test::WrittenStatements;

const char kDatum[] = "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n";

// The order of step and utc is swapped against WptTextToMps, which takes the offset first. With
// the default step of -2 a track gives its line and no point objects, which keeps object counts
// small in cases that are not about tracks.
std::string ToMps(const std::string& wpt, long step = -2, long utc = 0) {
  return WptTextToMps(wpt, utc, step, FixedNow());
}

// A TP line on the meridian 139 E; second s of latitude north of 35 N, at the time given.
std::string Tp(int seconds_north, const std::string& time, bool start,
               const std::string& date = "07/20/2002") {
  char lat[32];
  // The digits after the point are minutes, then seconds, then hundredths: 10 gives 35.001000,
  // which the script shows as 35/00/10.0. Keep the argument within 0 to 59, since a third digit
  // would shift the field.
  std::snprintf(lat, sizeof lat, "35.00%02d00", seconds_north);
  // The last field is the start flag: 1 opens a new track, 0 continues the current one.
  return std::string("TP,DMS,") + lat + ",139.000000," + date + "," + time + "," +
         (start ? "1" : "0") + "\r\n";
}

// The date here is the day of FixedNow, so the two must change together. The entries carry no CR
// LF because WrittenStatements splits the script there.
const std::vector<std::string> kHeader = {
    "//Header:Prog:\"1.0.8.0\" Templ:\"1.2\" Date:\"2026/12/18\";",
    "mapserver script ver=\"1.0\";",
    "\t\tmessage\tstr=\"\";",
    "\t\ttheme\tstr=\"\";",
};

// One width serves both linewidth and bodrwidth. The attributes written as constants are the same
// for the seven groups, and their order counts because the statement is compared as text.
std::string Group(const std::string& gid, const std::string& gname, const std::string& textrgb,
                  const std::string& linergb, const std::string& textstyle,
                  const std::string& pointstyle, const std::string& size, const std::string& width) {
  return Block("group", {{"gid", gid},
                         {"gname", gname},
                         {"textrgb", textrgb},
                         {"linergb", linergb},
                         {"areargb", "0,0,255"},
                         {"bodrrgb", "0,0,255"},
                         {"textstyle", textstyle},
                         {"linestyle", "line#0"},
                         {"areastyle", "hatch#3"},
                         {"pointstyle", pointstyle},
                         {"bodrstyle", "line#0"},
                         {"iconsize", size},
                         {"linewidth", width},
                         {"bodrwidth", width}});
}

// Gives the eleven statements that come before the first object: four of the header and seven
// groups. Route points use three of the groups, 5133.1 for the first point, 5133.2 for the last
// and 5133 for those between.
std::vector<std::string> HeaderAndGroups() {
  std::vector<std::string> out = kHeader;
  out.push_back(Group("5131", "Waypoint", "0,255,0", "0,0,255", "frame#2", "mark#13024", "16", "1"));
  out.push_back(Group("5132", "Route", "255,0,0", "255,0,0", "frame#2", "none", "32", "2"));
  out.push_back(Group("5133", "RoutePoint", "255,0,0", "0,0,255", "plain", "mark#93050", "16", "1"));
  out.push_back(Group("5133.1", "RoutePointOrigin", "255,0,0", "0,0,255", "plain", "mark#14010", "16", "1"));
  out.push_back(Group("5133.2", "RoutePointDestination", "255,0,0", "0,0,255", "plain", "mark#14131", "16", "1"));
  out.push_back(Group("5134", "TrackLog", "0,0,255", "0,0,255", "frame#2", "none", "32", "2"));
  out.push_back(Group("5135", "TrackPoint", "0,0,255", "0,0,255", "plain", "mark#92000", "16", "1"));
  return out;
}

// Parsed statements hold these values at fixed indexes, which the later tests use: oid 0, gid 1,
// pos 2, str 3, strformat 4 and info 7. Info is written right after strformat, yet its index is 7,
// not 5.
std::string Object(const std::string& kind, const std::string& oid, const std::string& gid,
                   const std::string& pos, const std::string& str, const std::string& info) {
  return Block(kind, {{"oid", oid}, {"gid", gid}, {"pos", pos}, {"str", str},
                      {"strformat", "right"}, {"info", info}});
}

// The example: a waypoint with a stamp, a two-point route, a three-point track, the MPS option Step at 1.
const std::string kExample = std::string(kDatum) +
    "WP,DMS,HOME,35.401234,139.453012,05/20/2002,09:15:00,CRTD 09:15 20-MAY-02\r\n"
    "RN,1,R1\r\n"
    "RP,DMS,A001,35.300000,139.300000,07/20/2002,10:00:00,\r\n"
    "RP,DMS,A002,35.310000,139.310000,07/20/2002,10:00:00,\r\n" +
    Tp(0, "10:00:00", true) + Tp(10, "10:05:00", false) + Tp(20, "10:10:00", false);

// Compares the complete script, so a change to any attribute, its order or the numbering of
// objects shows up here first.
TEST(WptTextToMps, WorkedExampleStatementByStatement) {
  // 10" of latitude on the Bessel sphere are 0.309 km; in 5 minutes that is 3.7 km/h.
  std::vector<std::string> expected = HeaderAndGroups();
  // The input 35.401234 reads as 35 degrees, 40 minutes, 12.34 seconds; the script keeps one
  // decimal of the seconds, 12.3.
  const std::string home = "35/40/12.3,139/45/30.1";
  const std::string a001 = "35/30/00.0,139/30/00.0";
  const std::string a002 = "35/31/00.0,139/31/00.0";
  const std::string t1 = "35/00/00.0,139/00/00.0";
  const std::string t2 = "35/00/10.0,139/00/00.0";
  const std::string t3 = "35/00/20.0,139/00/00.0";
  // Object numbers run on through waypoints, routes and tracks, from 1 here to 8 at the end of the
  // track. The identifier is padded to six characters, so HOME gets two spaces.
  expected.push_back(Object("point", "1", "5131", home, "[WP]HOME  ", "CRTD 09:15 20-MAY-02"));
  expected.push_back(Object("line", "2", "5132", "> " + a001 + "," + a002, "[RT]R1", "RtNo:1 RpNum:2"));
  // In a route point's info the identifier is padded to six characters and followed by one more
  // space, after which a stamp may stand. A001 therefore ends in three spaces.
  expected.push_back(Object("point", "3", "5133.1", a001, "RP:1", "[RT]A001   "));
  expected.push_back(Object("point", "4", "5133.2", a002, "RP:2", "[RT]A002   "));
  // The total covers both legs: .618 km in ten minutes is 3.7 km/h, written as 4. Each leg alone,
  // .309 km in five minutes, gives the same speed.
  expected.push_back(Object("line", "5", "5134", "> " + t1 + "," + t2 + "," + t3,
                            "[TR]#1 07/20/2002", "#1 Total:3tps 00:10:00 .618km 4km/hr"));
  // The first point has no leg before it, so its interval, distance and speed are left empty while
  // the units stay.
  expected.push_back(Object("point", "6", "5135", t1, "Start", "[Start/3]10:00:00 Intv.  km km/hr"));
  expected.push_back(Object("point", "7", "5135", t2, "2", "[2/3]10:05:00 Intv. 00:05:00 .309km 4km/hr"));
  expected.push_back(Object("point", "8", "5135", t3, "End", "[End/3]10:10:00 Intv. 00:05:00 .309km 4km/hr"));
  expected.push_back("\t\tdisp\tall ;");
  expected.push_back("mapserver end;");

  const std::string script = ToMps(kExample, 1);
  const std::vector<std::string> actual = WrittenStatements(script);
  // The loop below indexes actual by the positions of expected, so a differing count has to stop
  // the test before it.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "statement " << i + 1;
  // WrittenStatements drops the line ends, so the closing CR LF has to be checked on the script
  // itself.
  EXPECT_TRUE(script.ends_with("mapserver end;\r\n"));
  // The first object takes six lines, each ending in CR LF.
  EXPECT_NE(script.find("\t\tpoint\toid=\"1\"\r\n\t\t\t\tgid=\"5131\"\r\n\t\t\t\tpos=\"" + home +
                        "\"\r\n\t\t\t\tstr=\"[WP]HOME  \"\r\n\t\t\t\tstrformat=\"right\"\r\n"
                        "\t\t\t\tinfo=\"CRTD 09:15 20-MAY-02\";\r\n"),
            std::string::npos);
}

// Input without objects still gives a complete script, and the datum line leaves no trace in it.
TEST(WptTextToMps, EmptyOrDatumOnlyGivesHeaderGroupsDispAndEnd) {
  std::vector<std::string> expected = HeaderAndGroups();
  expected.push_back("\t\tdisp\tall ;");
  expected.push_back("mapserver end;");
  EXPECT_EQ(WrittenStatements(ToMps("")), expected);
  EXPECT_EQ(WrittenStatements(ToMps(kDatum)), expected);
}

// Puts the datum line in front and returns the parsed points and lines, without header, groups,
// disp or end. Step comes before utc here as well.
std::vector<MpsStatement> ObjectsOf(const std::string& wpt, long step = -2, long utc = 0) {
  return Objects(ToMps(std::string(kDatum) + wpt, step, utc));
}

// The minute fills the two digits after the point, so 5 gives 35.050000, written as 35/05/00.0. It
// has to stay within 0 to 59.
std::string Rp(const std::string& ident, int minute, const std::string& comment = "") {
  char lat[32];
  std::snprintf(lat, sizeof lat, "35.%02d0000", minute);
  return "RP,DMS," + ident + "," + lat + ",139.000000,07/20/2002,10:00:00," + comment + "\r\n";
}

TEST(WptTextToMps, Routes) {
  {  // a route without points writes nothing; the next command still converts
    const auto objects = ObjectsOf("RN,1,EMPTY\r\nWP,DMS,W1,35.1,139.1,07/20/2002,10:00:00,c\r\n");
    ASSERT_EQ(objects.size(), 1u);
    // The waypoint gets number 1, which shows that the empty route used up none.
    EXPECT_EQ(objects[0].a[0], "1");
    EXPECT_EQ(objects[0].a[3], "[WP]W1    ");
  }
  {  // one point: the line and a destination point
    const auto objects = ObjectsOf("RN,4,ONE\r\n" + Rp("P1", 1));
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].a[7], "RtNo:4 RpNum:1");
    // A single point is both first and last; the destination group wins over the origin group.
    EXPECT_EQ(objects[1].a[1], "5133.2");
  }
  {  // six points: a lone LF after the fifth pair's comma
    std::string wpt = "RN,1,SIX\r\n";
    for (int i = 1; i <= 6; ++i) wpt += Rp("P" + std::to_string(i), i);
    const auto objects = ObjectsOf(wpt);
    ASSERT_EQ(objects.size(), 7u);
    EXPECT_NE(objects[0].a[2].find("35/05/00.0,139/00/00.0,\n35/06/00.0"), std::string::npos);
    // Object 0 is the route line, so object n is route point n. The three groups checked here
    // cover the first point, one between and the last.
    EXPECT_EQ(objects[1].a[1], "5133.1");
    EXPECT_EQ(objects[3].a[1], "5133");
    EXPECT_EQ(objects[6].a[1], "5133.2");
    EXPECT_EQ(objects[6].a[3], "RP:6");
  }
  {  // five points: the value ends with the lone LF
    std::string wpt = "RN,1,FIVE\r\n";
    for (int i = 1; i <= 5; ++i) wpt += Rp("P" + std::to_string(i), i);
    // With no sixth pair to follow there is no comma, but the break after the fifth pair is still
    // written.
    EXPECT_TRUE(ObjectsOf(wpt)[0].a[2].ends_with("35/05/00.0,139/00/00.0\n"));
  }
  {  // a route point's stamp goes into info, any other comment is dropped
    const auto objects =
        ObjectsOf("RN,1,R\r\n" + Rp("A", 1, "x CRTD 09:15 20-MAY-02 y") + Rp("B", 2, "plain"));
    // The twenty characters of the stamp are taken from inside the comment; the x before it and
    // the y after it are lost.
    EXPECT_EQ(objects[1].a[7], "[RT]A      CRTD 09:15 20-MAY-02");
    EXPECT_EQ(objects[2].a[7], "[RT]B      ");
  }
  {  // a route name and a route point comment keep their commas
    const auto objects =
        ObjectsOf("RN,2,Tokyo, Osaka\r\n" + Rp("A", 1, "x, CRTD 09:15 20-MAY-02") + Rp("B", 2));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].a[3], "[RT]Tokyo, Osaka");
    EXPECT_EQ(objects[0].a[7], "RtNo:2 RpNum:2");
    EXPECT_EQ(objects[1].a[7], "[RT]A      CRTD 09:15 20-MAY-02");
  }
}

// Guards against a fixed limit on the number of points. The remainders by 60 keep the minutes and
// seconds of the built coordinates valid.
TEST(WptTextToMps, RoutesAndTracksOfAnyLengthAreWrittenWhole) {
  std::string wpt = "RN,1,LONG\r\n";
  for (int i = 0; i < 300; ++i) wpt += Rp("P" + std::to_string(i), i % 60);
  wpt += Tp(0, "00:00:00", true);
  for (int i = 1; i < 3000; ++i) wpt += Tp(i % 60, "00:00:00", false);
  const auto objects = ObjectsOf(wpt, 0);
  // The sum is the route line, its 300 points, the track line, and the Start and End points that
  // step 0 writes. Hence the track line is object 301 and End is object 303.
  ASSERT_EQ(objects.size(), 1u + 300u + 1u + 2u);
  EXPECT_EQ(objects[0].a[7], "RtNo:1 RpNum:300");
  EXPECT_EQ(objects[301].a[7].substr(0, 16), "#1 Total:3000tps");
  EXPECT_EQ(objects[303].a[7].substr(0, 10), "[End/3000]");
}

// Five waypoints cover padding, trimming, quoting and a command split over two lines. The second
// one also shows that a command word in small letters is accepted.
TEST(WptTextToMps, WaypointLabelsAndInfo) {
  const auto objects = ObjectsOf(
      "WP,DMS,LONGIDENT,35.1,139.1,07/20/2002,10:00:00,  some note  \r\n"
      "wp,DMS,東京駅,35.1,139.1,07/20/2002,10:00:00,\"a, b\"\r\n"
      "WP,DMS,EKI,35.1,139.1,07/20/2002,10:00:00,駅前, 北口 \r\n"
      "WP,DMS,Q\"1,35.1,139.1,07/20/2002,10:00:00,5\" pipe\r\n"
      "WP,D,SPLIT,35.5\r\n139.5,07/20/2002,10:00:00,c\r\n");
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_EQ(objects[0].a[3], "[WP]LONGIDENT");  // longer identifiers are kept whole
  EXPECT_EQ(objects[0].a[7], "some note");
  EXPECT_EQ(objects[1].a[3], "[WP]東京駅   ");  // padded by characters
  EXPECT_EQ(objects[1].a[7], "a, b");           // a quoted field keeps its comma
  // The program's own WPT+ lines do not quote comments: the comment runs to the
  // end of its line, commas included, and nothing of it is read as a command.
  EXPECT_EQ(objects[2].a[7], "駅前, 北口");
  // A double quote would end its value early: the full-width one stands in.
  EXPECT_EQ(objects[3].a[3], "[WP]Q＂1   ");
  // The attribute after str is checked too: a quote left inside str would have ended that value
  // early and disturbed what follows.
  EXPECT_EQ(objects[3].a[4], "right");
  EXPECT_EQ(objects[3].a[7], "5＂ pipe");
  // The D form holds decimal degrees, so 35.5 becomes 35 degrees 30 minutes, where the DMS lines
  // above would give minutes as digits.
  EXPECT_EQ(objects[4].a[2], "35/30/00.0,139/30/00.0");  // fields go on on the next line
  EXPECT_EQ(objects[4].a[7], "c");
}

// Each row gives a step and a track length and expects the str of every object in order, so a
// missing, surplus or misplaced point fails the row.
TEST(WptTextToMps, TrackStepTable) {
  struct Case {
    const char* legend;
    long step;
    int points;
    std::vector<std::string> labels;  // str of the objects written, in order
  };
  // A positive step n writes the points whose number is divisible by n, plus the first and the
  // last. Step 2 over five points gives 1, 2, 4 and 5; step -3 over seven gives 1, 3, 6 and 7.
  const Case cases[] = {
      {"-4: line only", -4, 3, {"[TR]#1"}},
      {"-3: line, every third, first and last", -3, 7, {"[TR]#1", "Start", "3", "6", "End"}},
      {"-2: line only", -2, 3, {"[TR]#1"}},
      {"-1: line only, start in str", -1, 3, {"[TR]#1 Start[07/20/2002 10:00:00]"}},
      {"0: line, first and last", 0, 3, {"[TR]#1 07/20/2002", "Start", "End"}},
      {"2: every second", 2, 5, {"[TR]#1 07/20/2002", "Start", "2", "4", "End"}},
      {"one point: no line, Start", 0, 1, {"Start"}},
      {"one point with -2: nothing", -2, 1, {}},
  };
  for (const Case& c : cases) {
    std::string wpt;
    for (int i = 0; i < c.points; ++i) {
      // The index is one digit of the minute, so a row can have at most ten points.
      wpt += Tp(i, "10:0" + std::to_string(i) + ":00", i == 0);
    }
    std::vector<std::string> labels;
    for (const MpsStatement& st : ObjectsOf(wpt, c.step)) labels.push_back(st.a[3]);
    EXPECT_EQ(labels, c.labels) << c.legend;
  }
}

TEST(WptTextToMps, TrackInfoTexts) {
  {  // -2 puts the start stamp into info; the line's gid is the track log's
    const auto objects = ObjectsOf(Tp(0, "10:00:00", true) + Tp(10, "10:05:00", false), -2);
    EXPECT_EQ(objects[0].a[1], "5134");
    // The start stamp moves with the step: -2 puts it into info, -1 into str, and step 0 leaves
    // the date alone in str.
    EXPECT_EQ(objects[0].a[7], "#1 Start[07/20/2002 10:00:00] Total:2tps 00:05:00 .309km 4km/hr");
  }
  {  // with step 2 the intervals run from the point written before
    std::string wpt;
    const char* times[] = {"10:00:00", "10:01:00", "10:03:00", "10:06:00", "10:10:00"};
    for (int i = 0; i < 5; ++i) wpt += Tp(i * 10, times[i], i == 0);
    const auto objects = ObjectsOf(wpt, 2);
    ASSERT_EQ(objects.size(), 5u);
    // The leg to point 2 is .309 km in one minute, 18.5 km/h, written as 19.
    EXPECT_EQ(objects[2].a[7], "[2/5]10:01:00 Intv. 00:01:00 .309km 19km/hr");
    // Point 3 is not written, so this leg runs from point 2 to point 4: 10:01 to 10:06 and 20
    // seconds of latitude, .618 km at 7.4 km/h.
    EXPECT_EQ(objects[3].a[7], "[4/5]10:06:00 Intv. 00:05:00 .618km 7km/hr");
    EXPECT_EQ(objects[4].a[7], "[End/5]10:10:00 Intv. 00:04:00 .309km 5km/hr");
  }
  {  // the same time twice: speed 0
    const auto objects = ObjectsOf(Tp(0, "10:00:00", true) + Tp(10, "10:00:00", false), 0);
    // A leg without duration has no quotient, and the speed is written as 0. RateText(0) gives an
    // empty text, so this 0 is a case of its own.
    EXPECT_EQ(objects[0].a[7], "#1 Total:2tps 00:00:00 .309km 0km/hr");
    EXPECT_EQ(objects[2].a[7], "[End/2]10:00:00 Intv. 00:00:00 .309km 0km/hr");
  }
  {  // UTC offset 9 moves 20:30 to 05:30 of the next day
    const auto objects = ObjectsOf(Tp(0, "20:30:00", true) + Tp(10, "20:35:00", false), -1, 9);
    EXPECT_EQ(objects[0].a[3], "[TR]#1 Start[07/21/2002 05:30:00]");
  }
  {  // legs are timed by the dates as written: one moved past the year 9999 reads back within it
    const auto objects =
        ObjectsOf(Tp(0, "22:30:00", true, "12/31/9999") + Tp(10, "23:30:00", false, "12/31/9999"), 0, 1);
    // The end moves to 00:30 and counts as 01/01/9999, while the start is 12/31/9999 23:30. That
    // is 364 days and 23 hours back, or -8759 hours; the tiny negative speed rounds to nothing and
    // leaves the rate empty.
    EXPECT_EQ(objects[0].a[7], "#1 Total:2tps -8759:00:00 .309km km/hr");
  }
  {  // points before the first start belong to no track; tracks are numbered
    const auto objects = ObjectsOf(Tp(0, "10:00:00", false) + Tp(10, "10:05:00", false) +
                                       Tp(0, "11:00:00", true) + Tp(10, "11:05:00", false) +
                                       Tp(0, "12:00:00", true) + Tp(10, "12:05:00", false),
                                   -2);
    // The two leading points write nothing, and they do not use up a track number either: the
    // first real start is still #1.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0].a[7].substr(0, 29), "#1 Start[07/20/2002 11:00:00]");
    EXPECT_EQ(objects[1].a[7].substr(0, 2), "#2");
    EXPECT_EQ(objects[1].a[0], "2");
  }
}

// The rows cross a day, a year and, backwards, the end of February in a leap year. The last row
// shifts by 0 and shows that single digits are still padded to two.
TEST(ShiftDateTime, Table) {
  struct Case {
    const char* date;
    const char* time;
    long hours;
    const char* new_date;
    const char* new_time;
  };
  const Case cases[] = {
      {"07/20/2002", "20:30:00", 9, "07/21/2002", "05:30:00"},
      {"12/31/2001", "23:59:59", 1, "01/01/2002", "00:59:59"},
      {"03/01/2004", "01:00:00", -2, "02/29/2004", "23:00:00"},
      {"7/4/2002", "9:5:7", 0, "07/04/2002", "09:05:07"},
  };
  for (const Case& c : cases) {
    const DateAndTime shifted = ShiftDateTime(c.date, c.time, c.hours);
    EXPECT_EQ(shifted.date, c.new_date) << c.date << " " << c.time;
    EXPECT_EQ(shifted.time, c.new_time) << c.date << " " << c.time;
  }
}

TEST(TrackLegStats, HoursAndKilometres) {
  // The earlier point comes first. The leg crosses midnight, so the dates must enter the duration:
  // 23:30 to 01:00 is 1.5 hours.
  const LegStats leg = TrackLegStats({"35.000000", "135.000000", "07/20/2002", "23:30:00"},
                                     {"36.000000", "135.000000", "07/21/2002", "01:00:00"});
  EXPECT_DOUBLE_EQ(leg.hours, 1.5);
  // This is one degree along a meridian. Divided by 360 it gives the .309 km that ten seconds of
  // latitude have in the track texts.
  EXPECT_NEAR(leg.km, 111.30657616, 1e-6);
}

TEST(NumberTexts, Table) {
  EXPECT_EQ(ElapsedText(1.5), "01:30:00");
  // 300/3600 has no exact binary form; the text must still be five full minutes and not 00:04:59.
  EXPECT_EQ(ElapsedText(300.0 / 3600.0), "00:05:00");
  // The value is 123 hours, 59 minutes and 59.64 seconds: the fraction of a second is cut, not
  // rounded up, and the hours may take more than two digits.
  EXPECT_EQ(ElapsedText(123.9999), "123:59:59");
  EXPECT_EQ(ElapsedText(0), "00:00:00");
  // Kilometres are rounded to three decimals, then lose a leading zero and trailing zeros while
  // the point stays. Zero, and 0.0004 which rounds to it, thus leave a lone point.
  EXPECT_EQ(KmText(12.3456), "12.346");
  EXPECT_EQ(KmText(12), "12.");
  EXPECT_EQ(KmText(0.5), ".5");
  EXPECT_EQ(KmText(0), ".");
  EXPECT_EQ(KmText(0.0004), ".");
  EXPECT_EQ(RateText(7.6), "8");
  // The rate is rounded to a whole number first, and a result of zero is written as nothing.
  EXPECT_EQ(RateText(0.4), "");
  EXPECT_EQ(RateText(0), "");
}

TEST(ExtractCrtd, TwentyCharactersFromTheFirstStamp) {
  EXPECT_EQ(ExtractCrtd("note CRTD 09:15 20-MAY-02 more"), "CRTD 09:15 20-MAY-02");
  // A stamp cut short by the end of the text is returned as far as it goes.
  EXPECT_EQ(ExtractCrtd("CRTD 09:15"), "CRTD 09:15");
  EXPECT_EQ(ExtractCrtd("no stamp"), "");
}

TEST(WptCommandReader, FieldsWithAndWithoutQuotes) {
  // A quoted field loses its quotes and keeps its comma, and a doubled quote inside it becomes
  // one. Quotes count as plain characters when text stands before them, as in d"e, or after the
  // closing one, as in "j"k. In the last line the tail makes the opening quote plain, so the comma
  // inside splits the field.
  WptCommandReader reader(" a ,\"b,c\" , d\"e ,=\"f,g\",\"h\"\"i\",,\r\n\"j\"k,l\r\n x ,\"m,n\" tail\r\n");
  std::vector<std::string> fields;
  // NextField returns false at the end of the text; empty fields return true and are therefore
  // collected too.
  for (std::string f; reader.NextField(f);) fields.push_back(f);
  const std::vector<std::string> expected = {"a", "b,c", "d\"e", "=\"f,g\"", "h\"i", "", "", "\"j\"k", "l", "x", "\"m",
                                             "n\" tail"};
  EXPECT_EQ(fields, expected);
  // A text field runs to the end of its line unless it is quoted.
  WptCommandReader texts("RN,1, a,b \r\nRN,2,\"c,d\"\r\nRN,3,f\"g,h\r\n");
  std::vector<std::string> names;
  // For RN the number is field 0 and the name field 1. The name is the text field that runs to the
  // end of its line.
  for (int i = 0; i < 3; ++i) names.emplace_back(ReadWptCommand(texts).fields[1]);
  EXPECT_EQ(names, (std::vector<std::string>{"a,b", "c,d", "f\"g,h"}));
}

TEST(ReadWptCommand, FieldCountsAndOtherWords) {
  WptCommandReader reader(
      "Datum,Tokyo mean,Bessel 1841\r\nRN, 7 , name \r\nXX,a,b\r\nTP,D,1,2,d,t,1\nRP,D\r\n");
  WptCommand c = ReadWptCommand(reader);
  EXPECT_EQ(c.word, "Datum");
  // The rest of the datum line comes back as one field, commas included.
  EXPECT_EQ(c.fields[0], "Tokyo mean,Bessel 1841");
  c = ReadWptCommand(reader);
  EXPECT_EQ(c.word, "RN");
  EXPECT_EQ(c.fields[0], "7");
  EXPECT_EQ(c.fields[1], "name");
  // An unknown word does not skip the rest of its line. The reader goes on with the next field, so
  // a and b are each tried as commands.
  EXPECT_EQ(ReadWptCommand(reader).word, "");  // XX
  EXPECT_EQ(ReadWptCommand(reader).word, "");  // a, read as a command of its own
  EXPECT_EQ(ReadWptCommand(reader).word, "");  // b
  c = ReadWptCommand(reader);
  EXPECT_EQ(c.word, "TP");
  EXPECT_EQ(c.fields[5], "1");
  c = ReadWptCommand(reader);
  EXPECT_EQ(c.word, "RP");  // fields missing at the end stay empty
  EXPECT_EQ(c.fields[0], "D");
  EXPECT_EQ(c.fields[6], "");
  EXPECT_EQ(ReadWptCommand(reader).word, kWptEof);
}

}  // namespace
