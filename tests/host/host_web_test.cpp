// tessaloran-host importing from the web: a server on 127.0.0.1 that the test
// starts serves the documents whose addresses are pasted or dropped.
#include <gtest/gtest.h>

#include <fstream>

#include "processes.h"

namespace tess::hosttest {
namespace {

// One count runs through these steps. The first paste reads 3 and leaves the waypoints on the
// clipboard in place of the address. The HTML page holds the same text but adds nothing, so 3
// stays. The dropped address makes 6, the missing document fails and keeps 6, FTP is refused by
// its scheme, and the local file makes 9.
TEST(HostWeb, AddressesOnTheClipboardAndDropped) {
  Folder f("host-web");
  // Declared before the server, so that the server process is stopped before the folder it serves
  // is removed.
  Folder site("host-site");
  WriteBytes(site / "a.txt", kThreeWaypoints);
  WriteBytes(site / "page.html", "<html>" + kThreeWaypoints + "</html>");
  WebServer web(site);
  WriteBytes(f / "local.txt", kThreeWaypoints);
  const std::string script =
      "clipboard-set " + web.Url("a.txt") + "\nclick Paste\nshow GpsNum(0)\nclipboard-get\n" +
      "clipboard-set " + web.Url("page.html") + "\nclick Paste\nshow GpsNum(0)\n" +
      "drop-text " + web.Url("a.txt") + "\nshow GpsNum(0)\n" +
      "drop-text " + web.Url("missing.txt") + "\nshow GpsNum(0)\n" +
      "drop-text ftp://127.0.0.1/a.txt\n" +
      "drop-text file://" + (f / "local.txt").string() + "\nshow GpsNum(0)\n" +
      "drop-text file://" + (f / "none.txt").string() + "\n";
  HostRun r = RunHost(script, f.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "3\n" + kThreeWaypoints.substr(0, kThreeWaypoints.size()) + "\n" +
                "3\n"  // an address of a page is not fetched and names no format
                "6\n"
                "message: データを取得できません．\n6\n"
                "message: 現時点ではFTPには対応していません（http://かfile://）  [Drag&Drop]\n"
                "9\n"
                "message: ファイルを読み込めません．\n");
}

// Both fetches must end at the deadline of one second, with a message apiece. Nothing gets
// imported, so the count prints as - and not as a number.
TEST(HostWeb, ATricklingServerMeetsTheDeadline) {
  Folder f("host-web-trickle");
  Folder site("host-site-trickle");
  WebServer web(site);
  const auto start = std::chrono::steady_clock::now();
  HostRun r = RunHost("clipboard-set " + web.Url("trickle/a.txt") + "\nclick Paste\n" +
                          "drop-text " + web.Url("trickle/b.txt") + "\nshow GpsNum(0)\n",
                      f.path, {}, {"--http-deadline", "1"});
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "message: データの取得が時間切れになりました．\n"
            "message: データの取得が時間切れになりました．\n"
            "-\n");
  // The time also covers starting and ending the host, hence the wide margin. RunHost alone would
  // let a stuck fetch go on for 240 seconds.
  EXPECT_LT(took, std::chrono::seconds(20)) << "two fetches of a second each";
}

TEST(HostWeb, ADocumentLargerThanAPasteIsRefused) {
  Folder f("host-web-large");
  Folder site("host-site-large");
  {
    std::ofstream big(site / "big.txt", std::ios::binary);
    big << "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
    big.seekp(13 * 1024 * 1024);  // a hole of zero bytes: no disk used
    // Seeking alone does not lengthen the file; these two bytes do, to 13 * 1048576 + 2 = 13631490
    // bytes. The closing brace then flushes it before the server starts.
    big << "\r\n";
  }
  WebServer web(site);
  HostRun r = RunHost("clipboard-set " + web.Url("big.txt") + "\nclick Paste\ndrop-text " + web.Url("big.txt") +
                          "\nshow GpsNum(0)\n",
                      f.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "message: クリップボードのデータが大きすぎます．\n"
            "message: クリップボードのデータが大きすぎます．\n"
            "-\n");
}

// The document holds one waypoint and one track, so the paste reads 1 and 1. Dropping the same
// address adds to them, duplicates included: 2 and 2.
TEST(HostWeb, GpxFromTheWeb) {
  Folder f("host-web-gpx");
  Folder site("host-site-gpx");
  const std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"web\">\n"
      "<wpt lat=\"35.658581\" lon=\"139.745433\"><name>東京タワー</name></wpt>\n"
      "<trk><trkseg><trkpt lat=\"35.6\" lon=\"139.7\"><time>2024-05-01T06:00:00Z</time></trkpt></trkseg></trk>\n</gpx>\n";
  WriteBytes(site / "trip.gpx", gpx);
  WebServer web(site);
  const std::string script = "clipboard-set " + web.Url("trip.gpx") + "\nclick Paste\nshow GpsNum(0)\nshow GpsNum(2)\n" +
                             "drop-text " + web.Url("trip.gpx") + "\nshow GpsNum(0)\nshow GpsNum(2)\n";
  HostRun r = RunHost(script, f.path);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "1\n1\n2\n2\n");
}

}  // namespace
}  // namespace tess::hosttest
