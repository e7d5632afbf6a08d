// Both conversions give the same bytes on the calling thread alone and with
// helpers, for texts long enough to span many batches whose order matters:
// object and route numbers, routes and tracks cut by a batch's end, new-track
// flags, blocks ended by other commands, commands across lines, skipped lines.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "proatlas/convert_mps.h"
#include "script_test_util.h"
#include "support/file_bytes.h"
#include "text/codec.h"

namespace {

using namespace tess::proatlas;
using proatlas_test::FixedNow;
using proatlas_test::TempFolder;

std::string Dms(int base, int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%02d%02d%02d", base, (i / 3600) % 60, (i / 60) % 60, i % 60);
  return text;
}

// A WPT+ text of several thousand commands in an order the conversion must keep.
std::string OrderedWpt() {
  std::string out = "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n";
  for (int i = 0; i < 1500; ++i) {
    out += "WP,DMS,W" + std::to_string(i) + "," + Dms(35, i) + "," + Dms(139, i) + ",12/18/2026,13:45:00," +
           (i % 3 == 0 ? "CRTD 13:45 18-DEC-26" : i % 3 == 1 ? "\"say \"\"hi\"\", twice\"" : "plain, with comma") +
           "\r\n";
    if (i % 500 == 7) out += "\r\nRP,DMS,STRAY,35.0,139.0,12/18/2026,13:45:00,\r\n";  // an RP outside a route
  }
  // Routes of one point, of many (across a batch's end) and of none.
  for (int r = 0; r < 6; ++r) {
    out += "RN," + std::to_string(r + 1) + ",ルート" + std::to_string(r) + "\r\n";
    const int points = r == 0 ? 1 : r == 2 ? 0 : r == 3 ? 1400 : 50;
    for (int p = 0; p < points; ++p) {
      out += "RP,DMS,R" + std::to_string(p) + "," + Dms(35, r * 100 + p) + "," + Dms(139, p) +
             ",12/18/2026,13:45:00,CRTD 10:1" + std::to_string(p % 10) + " 0" + std::to_string(p % 9 + 1) +
             "-JUL-02\r\n";
    }
  }
  // Points before the first track start belong to no track; a Datum line ends
  // a block, so the points after it belong to no track either until a start.
  for (int t = 0; t < 6000; ++t) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (t / 3600) % 24, (t / 60) % 60, t % 60);
    const bool start = t % 1700 == 5 || t == 2600 || t == 2601;
    if (t == 3000) out += "Datum,WGS 84\r\n";
    out += "TP,DMS," + Dms(35, t) + "," + Dms(139, t / 2) + ",07/20/2002," + time + "," + (start ? "1" : "0") + "\r\n";
  }
  // A command that runs on to the next line, a line of unknown words, and a
  // route the text ends in.
  out += "WP,DMS,SPLIT,35.1,\r\n139.2,12/18/2026,13:45:00,comment\r\nXX,YY,ZZ\r\nRN,9,END\r\n";
  for (int p = 0; p < 3; ++p) out += "RP,DMS,E" + std::to_string(p) + ",35.2,139.3,12/18/2026,13:45:00,\r\n";
  return out;
}

TEST(ConversionThreads, WptToMpsIsTheSameOnAnyNumberOfHelpers) {
  const std::string wpt = OrderedWpt();
  for (const long step : {-4L, -3L, -2L, -1L, 0L, 1L, 7L, 10L}) {
    const std::string alone = WptTextToMps(wpt, 9, step, FixedNow(), 0);
    ASSERT_NE(alone.find("[RT]ルート3"), std::string::npos);
    for (const unsigned helpers : {1U, 3U}) {
      EXPECT_EQ(WptTextToMps(wpt, 9, step, FixedNow(), helpers), alone) << "step " << step << ", helpers " << helpers;
    }
  }
}

// The commands are converted in batches: a route's and a track's statements
// read the same wherever a batch's end cuts them.
TEST(ConversionThreads, RoutesAndTracksAreTheSameWhereverABatchEnds) {
  std::string body = "RN,1,LONG\r\n";
  for (int p = 0; p < 1500; ++p) body += "RP,DMS,R" + std::to_string(p) + "," + Dms(35, p * 7) + "," + Dms(139, p) + ",,,\r\n";
  for (int t = 0; t < 3000; ++t) {
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", (t / 3600) % 24, (t / 60) % 60, t % 60);
    body += "TP,DMS," + Dms(35, t * 3) + "," + Dms(139, t) + ",07/20/2002," + time + "," + (t == 0 ? "1" : "0") + "\r\n";
  }
  std::string first;
  for (const int before : {0, 300, 777}) {
    std::string wpt;
    for (int i = 0; i < before; ++i) wpt += "WP,DMS,W,35.0,139.0,12/18/2026,13:45:00,\r\n";
    const std::vector<tess::proatlas::MpsStatement> objects =
        proatlas_test::Objects(WptTextToMps(wpt + body, 0, 100, FixedNow(), 1));
    std::string routes_and_tracks;
    for (std::size_t i = static_cast<std::size_t>(before); i < objects.size(); ++i) {
      for (std::size_t slot = 1; slot < objects[i].a.size(); ++slot) routes_and_tracks += objects[i].a[slot] + "|";
    }
    if (before == 0) first = routes_and_tracks;
    EXPECT_EQ(routes_and_tracks, first) << before << " waypoints before";
  }
}

// A command may run on over the next lines, and one may start inside a line:
// wherever a batch's lines end inside one, it reads as the same command
// written on one line.
TEST(ConversionThreads, CommandsAcrossLinesReadAsOnOneLine) {
  std::string split;
  std::string joined;
  for (int i = 0; i < 2500; ++i) {
    const std::string n = std::to_string(i);
    split += "WP,DMS,W" + n + ",35.1\r\n139." + n + ",12/18/2026,13:45:00,c" + n + "\r\n";
    joined += "WP,DMS,W" + n + ",35.1,139." + n + ",12/18/2026,13:45:00,c" + n + "\r\n";
  }
  for (int t = 0; t < 2500; ++t) {
    const std::string s = std::to_string(10 + t % 50);
    const std::string flag = t % 400 == 0 ? "1" : "0";
    if (t % 2 == 0) {
      split += "TP,DMS,35.00" + s + "\r\n139.0,07/20/2002\r\n00:00:" + s + "," + flag + "\r\n";
    } else {  // one command ends inside the line and the next starts there
      split += "TP,DMS,35.01" + s + ",139.0,07/20/2002,00:01:" + s + ",0,TP,DMS,35.02" + s + "\r\n139.1,07/20/2002,00:02:" +
               s + "," + flag + "\r\n";
      joined += "TP,DMS,35.01" + s + ",139.0,07/20/2002,00:01:" + s + ",0\r\n";
      joined += "TP,DMS,35.02" + s + ",139.1,07/20/2002,00:02:" + s + "," + flag + "\r\n";
      continue;
    }
    joined += "TP,DMS,35.00" + s + ",139.0,07/20/2002,00:00:" + s + "," + flag + "\r\n";
  }
  split += "WP,DMS,LAST\r\n35.2";  // cut by the end of the text: the missing fields stay empty
  joined += "WP,DMS,LAST,35.2\r\n";
  const std::string expected = WptTextToMps(joined, 0, 50, FixedNow(), 0);
  ASSERT_NE(expected.find("[WP]W2499"), std::string::npos);
  for (const unsigned helpers : {0U, 1U, 3U}) {
    EXPECT_EQ(WptTextToMps(split, 0, 50, FixedNow(), helpers), expected) << "helpers " << helpers;
  }
}

TEST(ConversionThreads, MpsToWptIsTheSameOnAnyNumberOfHelpers) {
  // The script of the text above, with comments, empty lines and a line of
  // no pairs among its statements.
  std::string script = WptTextToMps(OrderedWpt(), 0, 7, FixedNow(), 0);
  script.insert(script.find("\t\tpoint"), "// a comment\r\n\r\n\t\tline\toid=\"0\" gid=\"5132\" pos=\"\" str=\"[RT]EMPTY\";\r\n");
  script += "\t\tpoint\toid=\"1\"\r\n\t\t\t\tgid=\"5131\"\r\n";  // unterminated at the end
  struct Naming {
    const char* origin;
    const char* destination;
    const char* numbering;
  };
  for (const Naming& n : {Naming{"", "", "1"}, Naming{"", "", "2"}, Naming{"FROM", "TO", "1"}, Naming{"FROM", "", "2"}}) {
    const std::string alone = MpsTextToWpt(script, n.origin, n.destination, n.numbering, FixedNow(), 0);
    ASSERT_NE(alone.find("\r\nRN,7,"), std::string::npos);
    for (const unsigned helpers : {1U, 3U}) {
      EXPECT_EQ(MpsTextToWpt(script, n.origin, n.destination, n.numbering, FixedNow(), helpers), alone)
          << n.origin << "/" << n.destination << "/" << n.numbering << ", helpers " << helpers;
    }
  }
}

TEST(ConversionThreads, FilesWithLinesTooLongAreTheSameOnAnyNumberOfHelpers) {
  const TempFolder folder;
  const std::string too_long = std::string(1024 * 1024 + 10, 'x') + "\r\n";
  std::string wpt = OrderedWpt();
  wpt.insert(wpt.find("RN,4"), too_long);
  tess::support::WriteBytes(folder.File("in.txt"), tess::text::ToCp932String(wpt));
  std::string script = WptTextToMps(OrderedWpt(), 0, 1, FixedNow(), 0);
  script.insert(script.find("\t\tline"), too_long);
  tess::support::WriteBytes(folder.File("in.mps"), tess::text::ToCp932String(script));
  std::string alone;
  for (const unsigned helpers : {0U, 1U, 3U}) {
    const std::string out = folder.File("out" + std::to_string(helpers));
    ASSERT_EQ(ConvertMps(folder.File("in.txt"), out + ".mps", "MPS", "0", "", "", "1", "1", FixedNow(), nullptr,
                         helpers),
              out + ".mps");
    std::size_t skipped = 0;
    ASSERT_EQ(ConvertMps(folder.File("in.mps"), out + ".txt", "WPT", "0", "", "", "2", "1", FixedNow(), &skipped,
                         helpers),
              out + ".txt");
    EXPECT_EQ(skipped, 1U);
    const std::string both = tess::support::ReadBytes(out + ".mps") + tess::support::ReadBytes(out + ".txt");
    if (helpers == 0) alone = both;
    EXPECT_EQ(both, alone) << "helpers " << helpers;
  }
}

}  // namespace
