// GPX both ways: the round trip through every layout, documents other
// programs write, the encodings they come in, broken XML, and the counts and
// capacities of the store.
#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "format_support.h"
#include "formats/gpx_reader.h"
#include "formats/text_file.h"
#include "formats/time_text.h"
#include "support/file_bytes.h"
#include "text/codec.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// The tests load GPX bytes into a record store and check the records, the route and track indexes
// and the tally of skipped items, or export a store with GpxExport and examine the text or read it
// back. The Gpx fixture keeps one store and one read context for a whole test, so several calls of
// Read work on the same records and counters. Waypoints, routes, segments and their points are all
// counted from 1. Most expected values are literals that belong to the document read, so the two
// have to be changed together.
const std::string kGpxFixtures = std::string(TESS_FIXTURES) + "/gpx/";

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
         body + "\n</gpx>\n";
}

class Gpx : public EtrexStore {
 protected:
  GpxReadResult Read(std::string_view bytes) {
    // The symbol and display names are handed over at each call, so a test can change them in
    // names first and have the next read use them.
    return ReadGpxDocument(in, window, GpxNames{names.symbols, names.displays}, bytes);
  }
  const WaypointD108& Wpt(int i) const { return data.wptD108[static_cast<std::size_t>(i)]; }
  const TrackPointD301& Point(int t, int p) const {
    // SegmentStart is the slot of a segment's first point and p counts from 1, hence the - 1: with
    // a start of 6, point 1 is slot 6 and point 3 is slot 8.
    return data.trkD301[static_cast<std::size_t>(data.TrackIndex.SegmentStart[static_cast<std::size_t>(t)] + p - 1)];
  }
  QuietWindow window;
};

TEST(GpxRoundTrip, EveryLayoutGivesTheSameRecords) {
  for (const Profile& profile : Profiles()) {
    InternalData source = ClearedData(profile.selection);
    StoreSamples(source, {7, 2, 4, 3, 5});
    Names names;
    // The same offset of 9 is used for writing and for reading, while the document itself holds
    // UTC; a shift applied on one side only would make the records differ.
    const WriteContext out{source, profile.selection, names.symbols, names.displays, 9};
    const std::string gpx = GpxExport(out);

    InternalData copy = ClearedData(profile.selection);
    ImportState state;
    ReadContext in{copy, state, 9};
    QuietWindow window;
    const GpxReadResult read = ReadGpxDocument(in, window, GpxNames{names.symbols, names.displays}, gpx);
    ASSERT_EQ(read.status, GpxStatus::Read) << profile.name;
    // Checked apart from the records, so that an item dropped on the way is reported as skipped
    // and not just as a difference.
    EXPECT_EQ(in.skipped.Total(), 0) << profile.name;
    // Both stores are shown through the profile's own selection, so they are compared as that
    // layout presents them.
    EXPECT_EQ(ShownRecords(copy, profile.selection), ShownRecords(source, profile.selection)) << profile.name;
  }
}

TEST_F(Gpx, WritesGpx11WithWgs84AndUtc) {
  StoreSamples(data, {2, 1, 2, 1, 2});
  const std::string gpx = GpxExport(out);
  EXPECT_TRUE(gpx.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << gpx.substr(0, 60);
  EXPECT_NE(gpx.find("<gpx version=\"1.1\" creator=\"Tessaloran\" xmlns=\"http://www.topografix.com/GPX/1/1\""),
            std::string::npos);
  EXPECT_NE(gpx.find("xmlns:tsl=\"urn:tessaloran:gpx-extensions:1\""), std::string::npos);
  const WaypointText w = WaypointToText(data, sel, 1);
  // The position must appear with the very digits WaypointToText gives, which shows that the
  // export does not round or reformat it.
  EXPECT_NE(gpx.find("<wpt lat=\"" + w[wpt::lat] + "\" lon=\"" + w[wpt::lon] + "\">"), std::string::npos);
  EXPECT_NE(gpx.find("<name>" + w[wpt::idents] + "</name>"), std::string::npos);  // UTF-8 as it stands
  EXPECT_NE(gpx.find("<sym>House</sym>"), std::string::npos);
  const TrackPointText tp = TrackPointToText(data, sel, 1, 1);
  EXPECT_NE(gpx.find("<time>" + GarminToUtcText(text::NumericPrefix(tp.time)) + "</time>"), std::string::npos);
  // Includes the line break and the indentation, so a change to the whitespace of the export fails
  // here.
  EXPECT_NE(gpx.find("<trk>\n    <name>TRACK 1</name>"), std::string::npos);
  // A waypoint without altitude has no ele: 1.0E25 is Garmin's "missing".
  TextToWaypoint(data, SampleWaypoint(5), 1);
  EXPECT_EQ(GpxExport(out).find("<ele>1E+25</ele>"), std::string::npos);
}

// The export is printed record by record as it is made: it must be what a
// print of the whole tree gives, empty containers included, and the same
// text when it is handed on in pieces.
TEST_F(Gpx, WrittenAsItIsMadeIsTheWholeTreePrinted) {
  StoreSamples(data, {2, 2, 3, 2, 1500});
  const auto records = [](auto& gpx) {
    gpx.Add("WPT", 1, 0);
    gpx.Add("RTH", 1, 0);  // a route without points
    gpx.Add("RTH", 2, 0);
    for (int p = 1; p <= 3; ++p) gpx.Add("RTP", 2, p);
    gpx.Add("TRH", 1, 0);  // a segment without points
    gpx.Add("TRH", 2, 0);
    for (int p = 1; p <= 1500; ++p) gpx.Add("TRP", 2, p);
    gpx.Add("WPT", 2, 0);  // after a track
    gpx.Add("RTP", 2, 1);  // the route has ended: nothing
  };
  const auto printedWhole = [](const std::string& text) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(text.c_str(), pugi::parse_default | pugi::parse_declaration));
    std::ostringstream printed;
    doc.save(printed, "  ", pugi::format_default, pugi::encoding_utf8);
    return printed.str();
  };
  GpxWriter whole(out);
  records(whole);
  const std::string text = whole.Text();
  EXPECT_EQ(text, printedWhole(text));
  EXPECT_NE(text.find("  <rte>\n    <name>ルート1</name>\n  </rte>\n"), std::string::npos);
  EXPECT_NE(text.find("    <trkseg />\n  </trk>\n"), std::string::npos);

  std::vector<std::string> pieces;
  GpxWriter streamed(out, [&](std::string& piece) {
    pieces.push_back(piece);
    piece.clear();
  });
  records(streamed);
  EXPECT_EQ(streamed.Text(), "");
  EXPECT_GE(pieces.size(), 3u);
  std::string joined;
  for (const std::string& piece : pieces) joined += piece;
  EXPECT_EQ(joined, text);

  // Points printed apart, as a batch on another thread prints them, and
  // written in order with the rest.
  GpxPointPrinter printer(out, whole.Symbols());
  struct Printed final : GpxWriter {
    Printed(const WriteContext& c, GpxPointPrinter& p) : GpxWriter(c), printer(p) {}
    void Add(std::string_view tag, std::int32_t i1, std::int32_t i2) {
      std::string element;
      printer.Print(tag, i1, i2, element);
      GpxWriter::Add(tag, i1, i2, element);
    }
    GpxPointPrinter& printer;
  };
  Printed apart(out, printer);
  records(apart);
  EXPECT_EQ(apart.Text(), text);

  GpxWriter none(out);
  const std::string empty = none.Text();
  EXPECT_EQ(empty, printedWhole(empty));
  EXPECT_NE(empty.find("<gpx version=\"1.1\""), std::string::npos);
}

// A printer keeps the nodes of its last track point and refills them for
// the next one of the same shape: points of every shape, in any order, print
// as they do on a printer of their own.
TEST_F(Gpx, TrackPointsPrintAsOnAPrinterOfTheirOwn) {
  // Which of ele, time and dpth a kind of point has, and its flag; the values differ from point to point.
  const struct {
    bool ele, time, dpth;
    const char* newTrk;
  } kinds[] = {
      {true, true, false, "False"},  {false, true, false, "False"}, {true, false, false, "False"},
      {true, true, true, "True"},    {false, false, true, "False"}, {true, true, false, "True"},
      {false, false, false, "False"},
  };
  const int order[] = {0, 0, 1, 1, 2, 2, 3, 3, 0, 4, 4, 5, 5, 6, 6, 2, 4, 3, 1, 6, 0};
  TrackHeaderText header{"True", "3", "T", std::to_string(std::size(order))};
  const std::int32_t t = TextToTrackHeader(data, header, kAppend);
  std::int32_t p = 1;
  for (int k : order) {
    const std::string n = std::to_string(p);
    const std::string alt = p == 12 ? "1E-05" : n + ".5";  // an exponent form, written out
    TrackPointText tp{"35." + n, "-139.0" + n, kinds[k].time ? std::to_string(500000000 + 17 * p) : "4294967295",
                      kinds[k].newTrk, kinds[k].ele ? alt : "1E+25", kinds[k].dpth ? n + ".25" : "1E+25"};
    ASSERT_NE(TextToTrackPoint(data, tp, t, p), kNotStored);
    ++p;
  }
  GpxWriter writer(out);
  GpxPointPrinter kept(out, writer.Symbols());
  std::string printed;
  for (p = 1; p <= static_cast<std::int32_t>(std::size(order)); ++p) {
    std::string once, alone;
    ASSERT_TRUE(kept.Print("TRP", t, p, once));
    GpxPointPrinter(out, writer.Symbols()).Print("TRP", t, p, alone);
    EXPECT_EQ(once, alone) << "point " << p;
    printed += once;
  }
  for (const char* part : {"<ele>2.5", "<time>", "<tsl:dpth>8.25", "<tsl:new_trk>True", "<ele>0.00001"})
    EXPECT_NE(printed.find(part), std::string::npos) << part;
  EXPECT_NE(printed.find("\" />"), std::string::npos);  // a point with no children
}

TEST_F(Gpx, ReadsWhatGpsBabelWritesAsGpx10) {
  const std::string bytes = support::ReadBytes(kGpxFixtures + "gpsbabel-japanese-1.0.gpx");
  ASSERT_TRUE(LooksLikeGpx(bytes));
  const GpxReadResult read = Read(bytes);
  ASSERT_EQ(read.status, GpxStatus::Read);
  ASSERT_EQ(data.WaypointCount, 3);
  EXPECT_EQ(Wpt(1).ident, "東京タワー展望台");
  EXPECT_EQ(Wpt(1).cmnt, "芝公園");
  EXPECT_DOUBLE_EQ(Wpt(1).lat, 35.658581);
  EXPECT_DOUBLE_EQ(Wpt(1).lon, 139.745433);
  EXPECT_FLOAT_EQ(Wpt(1).alt, 333.0f);
  EXPECT_DOUBLE_EQ(Wpt(2).lat, -33.856784);
  // A point without elevation gets the missing value and not 0, which would mean sea level.
  EXPECT_FLOAT_EQ(Wpt(3).alt, kMissingValue);
  EXPECT_DOUBLE_EQ(Wpt(3).lon, -157.8374);
  ASSERT_EQ(data.RouteIndex.RouteCount, 1);
  EXPECT_EQ(data.rteD202[1].rte_ident, "散歩");
  ASSERT_EQ(data.RouteIndex.PointCount[1], 2);
  // Route points live in the same array as waypoints; RouteSlot turns route and position into the
  // slot.
  EXPECT_EQ(data.wptD108[RouteSlot(1, 2)].ident, "皇居");
  EXPECT_FLOAT_EQ(data.wptD108[RouteSlot(1, 2)].alt, 40.0f);
  ASSERT_EQ(data.TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 2);
  // Each trkseg becomes a segment of its own, so the one trk in the document with segments of 2
  // and 1 points gives two entries in the index.
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], 1);
  EXPECT_EQ(data.trkHdr[1].trk_ident, "朝の散歩");
  EXPECT_EQ(data.trkHdr[2].trk_ident, "朝の散歩");  // every trkseg of a trk is named after it
  EXPECT_EQ(GarminToUtcText(Point(1, 2).time), "2024-05-01T06:00:30Z");
  EXPECT_FLOAT_EQ(Point(1, 2).alt, 11.5f);
  EXPECT_TRUE(Point(2, 1).new_trk);
  // new_trk marks only the point that opens a segment; the second point of the first segment must
  // not carry it.
  EXPECT_FALSE(Point(1, 2).new_trk);
}

TEST_F(Gpx, ReadsAGpsBabelDownloadWithGarminExtensions) {
  const GpxReadResult read = Read(support::ReadBytes(kGpxFixtures + "gpsbabel-etrex-download-1.1.gpx"));
  ASSERT_EQ(read.status, GpxStatus::Read);
  // Extension elements must not be counted as skipped items, whether or not the reader makes use
  // of them.
  EXPECT_EQ(in.skipped.Total(), 0);
  ASSERT_EQ(data.WaypointCount, 4);
  EXPECT_DOUBLE_EQ(Wpt(1).lat, 35.036030039);
  EXPECT_FLOAT_EQ(Wpt(1).alt, 1221.0f);
  EXPECT_FLOAT_EQ(Wpt(1).dist, 0.0f);  // gpxx:Proximity
  // GPSBabel read the receiver's Shift_JIS as Latin-1: the comment keeps what it wrote, upper-cased.
  EXPECT_TRUE(Wpt(1).cmnt.ends_with("G1")) << Wpt(1).cmnt;
  ASSERT_EQ(data.RouteIndex.RouteCount, 2);
  EXPECT_EQ(data.RouteIndex.PointCount[2], 3);
  ASSERT_EQ(data.TrackIndex.SegmentCount, 1);
  // Fatal, because the checks below address point 12 and mean nothing if the segment is shorter.
  ASSERT_EQ(data.TrackIndex.SegmentPoints[1], 12);
  EXPECT_EQ(GarminToUtcText(Point(1, 12).time), "2024-01-01T00:01:50Z");
  EXPECT_FLOAT_EQ(Point(1, 12).alt, 112.0f);
}

TEST_F(Gpx, ReadsTheForeignFormsOfEachElement) {
  // Set before the read, because the names are matched during it. The document says "flag, blue"
  // and still has to find entry 10, so letter case does not count.
  names.symbols[10] = "Flag, Blue";
  // The document's word SymbolAndDescription is expected to lead to this entry, number 2, although
  // the two texts differ.
  names.displays[2] = "Display symbol with comment";
  // The elements carry a prefix instead of the default namespace, and the first waypoint has a
  // plus sign and blanks in its position, a CDATA name and a desc but no cmt. The later ones cover
  // positions, numbers and times that can't be used.
  const GpxReadResult read = Read(R"(<?xml version="1.0"?>
<!-- written by hand -->
<g:gpx version="1.1" creator="x" xmlns:g="http://www.topografix.com/GPX/1/1"
       xmlns:gpxx="http://www.garmin.com/xmlschemas/GpxExtensions/v3">
  <g:wpt lat="+35.5" lon=" 139.25 "><g:name><![CDATA[A&B <1>]]></g:name><g:desc>from desc</g:desc>
    <g:sym>flag, blue</g:sym>
    <g:extensions><gpxx:WaypointExtension><gpxx:Depth>12.5</gpxx:Depth>
      <gpxx:DisplayMode>SymbolAndDescription</gpxx:DisplayMode></gpxx:WaypointExtension></g:extensions></g:wpt>
  <g:wpt lat="abc" lon="139"><g:name>no latitude</g:name></g:wpt>
  <g:wpt lat="91" lon="139"><g:name>beyond the pole</g:name></g:wpt>
  <g:wpt lat="1" lon="2"><g:name>&#x6771;&amp;&lt;</g:name><g:ele>high</g:ele></g:wpt>
  <g:rte><g:name>R</g:name><g:number>300</g:number><g:rtept lat="1" lon="2"/></g:rte>
  <g:trk><g:name>T</g:name>
    <g:extensions><gpxx:TrackExtension><gpxx:DisplayColor>Cyan</gpxx:DisplayColor></gpxx:TrackExtension></g:extensions>
    <g:trkseg>
      <g:trkpt lat="1" lon="2"><g:time>2024-01-01T09:00:00+09:00</g:time></g:trkpt>
      <g:trkpt lat="1" lon="2"/>
      <g:trkpt lat="1" lon="2"><g:time>yesterday</g:time></g:trkpt>
    </g:trkseg>
    <g:trkseg/>
  </g:trk>
</g:gpx>)");
  ASSERT_EQ(read.status, GpxStatus::Read);
  EXPECT_EQ(in.skipped.Total(), 2);  // the two waypoints without a position
  // "abc" is no number and 91 lies beyond the limit of 90 degrees, yet both are counted under the
  // same reason. They take no slot: the fourth wpt of the document becomes waypoint 2.
  EXPECT_EQ(in.skipped.Of(SkipReason::OutOfRange), 2);
  ASSERT_EQ(data.WaypointCount, 2);
  EXPECT_EQ(Wpt(1).ident, "A&B <1>");
  EXPECT_EQ(Wpt(1).cmnt, "FROM DESC");
  EXPECT_DOUBLE_EQ(Wpt(1).lat, 35.5);
  EXPECT_DOUBLE_EQ(Wpt(1).lon, 139.25);
  EXPECT_EQ(Wpt(1).smbl, 10);
  EXPECT_EQ(Wpt(1).dspl, 2);
  EXPECT_FLOAT_EQ(Wpt(1).dpth, 12.5f);
  EXPECT_EQ(Wpt(2).ident, "東&<");
  EXPECT_FLOAT_EQ(Wpt(2).alt, kMissingValue);  // an elevation that is no number is none
  // A route number no header can hold is left out, the route is kept.
  ASSERT_EQ(data.RouteIndex.RouteCount, 1);
  // Zero, and not the 44 that 300 would become if it were cut to one byte.
  EXPECT_EQ(data.rteD201[1].nmbr, 0);
  EXPECT_EQ(data.RouteIndex.PointCount[1], 1);
  ASSERT_EQ(data.TrackIndex.SegmentCount, 2);
  // The colour stands in the extensions of the trk, outside any trkseg, and still has to reach the
  // segment's header.
  EXPECT_EQ(data.trkHdr[1].color, 14);
  // 09:00 at +09:00 is midnight UTC. From Garmin's start, the end of 1989-12-30 UTC, to 2024-01-01
  // is 12419 days, and 12419 x 86400 = 1073001600.
  EXPECT_EQ(Point(1, 1).time, 1073001600);
  EXPECT_EQ(Point(1, 2).time, kNoTime);  // no time, and a time that does not read
  EXPECT_EQ(Point(1, 3).time, kNoTime);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], 0);  // an empty trkseg stays an empty segment
}

// What reading bytes into an empty etrex store leaves: the records, the
// skips and the import state.
auto StoredFrom(const std::string& bytes) {
  const ProtocolSelection sel = Etrex();
  Names names;
  InternalData data = ClearedData(sel);
  ImportState state;
  ReadContext in{data, state, 9};
  QuietWindow window;
  EXPECT_EQ(ReadGpxDocument(in, window, GpxNames{names.symbols, names.displays}, bytes).status, GpxStatus::Read);
  return std::make_tuple(Fingerprint(data), in.skipped.Total(), in.skipped.full, state.currentRoute,
                         state.currentTrack, state.nextTrackPoint, data.TrackIndex.SegmentCount);
}

// A well-formed UTF-8 document is outlined first and then read a piece at a
// time; one with a document type is read as a whole tree. Both ways must
// store the same records and count the same skips, whatever the document
// puts where.
TEST(GpxPieces, ReadAsTheWholeTreeIs) {
  // Large enough to be cut inside the root, a route, a track and a segment.
  InternalData source = ClearedData(Etrex());
  StoreSamples(source, {400, 3, 99, 2, 3000});
  Names names;
  const ProtocolSelection sel = Etrex();
  const WriteContext out{source, sel, names.symbols, names.displays, 9};
  const std::string big = GpxExport(out);
  std::string distinct;  // more than two dozen names before the extensions of a trk
  for (int i = 0; i < 30; ++i) distinct += "<x" + std::to_string(i) + "/>";
  std::string segments;  // more segments than the store takes
  for (int i = 0; i < 1540; ++i) segments += "<trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg>";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string gpx = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">";
  const std::string ext = "<extensions><t:TrackExtension><t:color>5</t:color></t:TrackExtension></extensions>";
  const struct {
    const char* legend;
    std::string body;  // after the XML declaration
  } cases[] = {
      {"an export of this program", big.substr(big.find("<gpx"))},
      {"namespaces bound on a route, a track and a segment",
       "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:rte xmlns:t=\"urn:tessaloran:gpx-extensions:1\">"
       "<g:rtept lat=\"1\" lon=\"2\"><g:extensions><t:RouteLinkExtension><t:class>3</t:class>"
       "</t:RouteLinkExtension></g:extensions></g:rtept><g:name>R</g:name><g:number>7</g:number></g:rte>"
       "<g:trk xmlns:t=\"urn:tessaloran:gpx-extensions:1\"><g:name>T</g:name><g:trkseg "
       "xmlns:u=\"urn:tessaloran:gpx-extensions:1\"><g:trkpt lat=\"1\" lon=\"2\"><g:extensions>"
       "<u:TrackPointExtension><u:dpth>4</u:dpth></u:TrackPointExtension></g:extensions></g:trkpt></g:trkseg>"
       "</g:trk></g:gpx>"},
      {"a track named and coloured after its segments",
       gpx + "<trk xmlns:t=\"urn:tessaloran:gpx-extensions:1\"><trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg>"
           "<name>late</name><trkseg/>" + ext + "<name>later</name></trk></gpx>"},
      {"a track whose extensions come after two dozen other names",
       gpx + "<trk xmlns:t=\"urn:tessaloran:gpx-extensions:1\">" + distinct + ext +
           "<trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg></trk></gpx>"},
      {"empty containers, text, comments, CDATA and instructions between them",
       gpx + "text<!-- c --><rte/><trk/><?pi x?><trk><trkseg/>more<![CDATA[<wpt lat=\"1\" lon=\"1\"/>]]>"
           "<trkseg><!-- c --> </trkseg></trk><rte><name> </name><number>x</number></rte>"
           "<wpt lat=\"3\" lon=\"4\"><name> a <![CDATA[b]]></name><extensions><wpt lat=\"5\" lon=\"6\"/>"
           "</extensions></wpt></gpx>"},
      {"more segments and routes than the store takes",
       gpx + "<trk>" + segments + "</trk>" + big.substr(big.find("<rte>"), big.find("<trk>") - big.find("<rte>")) +
           big.substr(big.find("<rte>"), big.find("<trk>") - big.find("<rte>")) + "</gpx>"},
  };
  for (const auto& c : cases) {
    const auto pieces = StoredFrom(head + c.body);
    EXPECT_EQ(pieces, StoredFrom(head + "<!DOCTYPE gpx>\n" + c.body)) << c.legend;
    EXPECT_GT(std::get<6>(pieces) + std::get<1>(pieces), 0) << c.legend;  // something was read
  }
}

// Everything a read leaves, and every status line it showed, in order.
struct ReadOutcome {
  GpxStatus status;
  std::size_t line;
  std::size_t records;
  std::array<long, kSkipReasons> skips;
  std::array<bool, kSkipKinds> full;
  std::int32_t currentRoute, nextRoutePoint, currentTrack, nextTrackPoint;
  std::vector<std::string> shown;
  bool operator==(const ReadOutcome&) const = default;
};

class ShownWindow : public QuietWindow {
 public:
  void SetStatus(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;
};

ReadOutcome ReadWithHelpers(const std::string& bytes, unsigned helpers) {
  const ProtocolSelection sel = Etrex();
  Names names;
  InternalData data = ClearedData(sel);
  StoreSamples(data, {2, 1, 2, 1, 2});  // a read appends, and a broken one leaves these alone
  ImportState state;
  ReadContext in{data, state, 9};
  in.helpers = helpers;
  ShownWindow window;
  const GpxReadResult read = ReadGpxDocument(in, window, GpxNames{names.symbols, names.displays}, bytes);
  return {read.status,        read.line,          Fingerprint(data),  in.skipped.count,     in.skipped.full,
          state.currentRoute, state.nextRoutePoint, state.currentTrack, state.nextTrackPoint, std::move(window.shown)};
}

// The pieces of an outlined document are read into records on helper threads
// and stored in document order on the calling one: any document, whole or
// broken, outlined or read whole, leaves the same records, skips, state,
// result and status lines on any number of helpers.
TEST(GpxPieces, SameOnAnyNumberOfHelpers) {
  InternalData source = ClearedData(Etrex());
  StoreSamples(source, {600, 5, 150, 4, 6000});
  Names names;
  const ProtocolSelection sel = Etrex();
  const WriteContext out{source, sel, names.symbols, names.displays, 9};
  const std::string big = GpxExport(out);
  const std::string routes = big.substr(big.find("<rte>"), big.find("<trk>") - big.find("<rte>"));
  const std::string tracks = big.substr(big.find("<trk>"), big.rfind("</gpx>") - big.find("<trk>"));
  std::string segments;  // more segments than the store takes
  for (int i = 0; i < 1540; ++i) segments += "<trkseg><trkpt lat=\"1\" lon=\"2\"/></trkseg>";
  std::string broken;  // records that cannot be stored, among ones that can
  for (int i = 0; i < 700; ++i) {
    const std::string n = std::to_string(i);
    broken += "<wpt lat=\"" + std::string(i % 3 == 0 ? "91" : "1." + n) + "\" lon=\"2\"><ele>x" + n + "</ele></wpt>";
  }
  broken += "<rte><number>300</number>";
  for (int i = 0; i < 400; ++i) broken += i % 4 == 0 ? "<rtept lat=\"x\" lon=\"2\"/>" : "<rtept lat=\"1\" lon=\"2\"/>";
  broken += "</rte><trk><name>T</name><trkseg><trkpt lat=\"1\" lon=\"181\"/></trkseg><trkseg>";
  for (int i = 0; i < 3000; ++i) {
    broken += "<trkpt lat=\"" + std::string(i % 5 == 0 ? "-91" : "3") + "\" lon=\"4\"><time>2024-13-01T00:00:00Z</time>"
              "<extensions><tsl:TrackPointExtension xmlns:tsl=\"urn:tessaloran:gpx-extensions:1\"><tsl:new_trk>" +
              (i % 7 == 0 ? "True" : "False") + "</tsl:new_trk></tsl:TrackPointExtension></extensions></trkpt>";
  }
  broken += "</trkseg></trk>";
  const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string gpx = "<gpx xmlns=\"http://www.topografix.com/GPX/1/1\">";
  const struct {
    const char* legend;
    std::string bytes;
    GpxStatus status;
  } cases[] = {
      {"an export of this program", big, GpxStatus::Read},
      {"records that cannot be stored", head + gpx + broken + "</gpx>", GpxStatus::Read},
      {"more routes and segments than the store takes",
       head + gpx + routes + routes + routes + "<trk>" + segments + "</trk>" + tracks + "</gpx>", GpxStatus::Read},
      {"large enough to be outlined in parts on several threads",
       head + gpx + routes + tracks + routes + tracks + tracks + "</gpx>", GpxStatus::Read},
      {"cut short at its end, after many pieces", big.substr(0, big.size() - 20), GpxStatus::BadXml},
      {"a duplicate attribute near its end, which the outline turns away",
       big.substr(0, big.rfind("<trkpt ")) + "<trkpt lat=\"1\" lat=\"2\" lon=\"3\"/>" +
           big.substr(big.rfind("<trkpt ")), GpxStatus::Read},
      {"a document type: read as a whole tree", head + "<!DOCTYPE gpx>\n" + big.substr(big.find("<gpx")),
       GpxStatus::Read},
      {"Shift_JIS", text::ToCp932String(big), GpxStatus::Read},
      {"another root", head + "<kml>" + routes + "</kml>", GpxStatus::NotGpx},
  };
  for (const auto& c : cases) {
    const ReadOutcome alone = ReadWithHelpers(c.bytes, 0);
    EXPECT_EQ(alone.status, c.status) << c.legend;
    EXPECT_EQ(ReadWithHelpers(c.bytes, 1), alone) << c.legend;
    EXPECT_EQ(ReadWithHelpers(c.bytes, 3), alone) << c.legend;
  }
}

// The file is checked for UTF-8 as it is read, in parts: a character across
// the end of a part is whole, a byte that is no UTF-8 anywhere makes the
// document Shift_JIS, as when the check saw the whole file at once.
TEST(GpxPieces, Utf8IsCheckedAcrossTheReads) {
  constexpr std::size_t kRead = 256 * 1024;  // what the outline reads at a time
  const std::string head = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">";
  const std::string before = "</desc></metadata><wpt lat=\"3\" lon=\"4\"><name>x";
  // 東 (three bytes) begins one byte before the end of the first read.
  std::string doc = head + "<metadata><desc>";
  doc += std::string(kRead - 1 - doc.size() - before.size(), 'p') + before + "東京</name></wpt></gpx>\n";
  ASSERT_EQ(doc.substr(kRead - 1, 3), "東");
  const auto whole = [&](const std::string& d) { return StoredFrom("<!DOCTYPE gpx>" + d); };
  EXPECT_EQ(StoredFrom(doc), whole(doc));
  std::string shiftJis = doc;
  // 漾ab in Shift_JIS: its first byte would lead a UTF-8 character that the next read does not complete.
  shiftJis.replace(shiftJis.find("東京"), 6, "\xE0\x40" "ab");
  EXPECT_EQ(StoredFrom(shiftJis), whole(shiftJis));
  EXPECT_NE(StoredFrom(shiftJis), StoredFrom(doc.replace(doc.find("東京"), 6, "??")));
  EXPECT_EQ(std::get<1>(StoredFrom(doc)), 0);
}

TEST_F(Gpx, EncodingsOtherThanUtf8) {
  const std::string body = "<wpt lat=\"1\" lon=\"2\"><name>東京</name></wpt>";
  const std::string sjis = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<gpx version=\"1.1\">" +
                           text::ToCp932String(body) + "</gpx>";
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<gpx><wpt lat=\"1\" lon=\"2\"><name>Caf\xE9"
                             "</name></wpt></gpx>";
  const std::string bom = "\xEF\xBB\xBF" + Document(body);
  // UTF-16 in little-endian order: the two-byte mark, then each ASCII character followed by a zero
  // byte. There is no XML declaration, so the mark is the only statement of the encoding.
  std::string utf16 = "\xFF\xFE";
  for (char c : std::string("<gpx><wpt lat=\"1\" lon=\"2\"><name>ABC</name></wpt></gpx>")) {
    utf16 += c;
    utf16 += '\0';
  }
  // Legend: the document's bytes, the name read.
  const std::pair<std::string, std::string> cases[] = {
      {sjis, "東京"}, {latin1, "Café"}, {bom, "東京"}, {utf16, "ABC"}};
  for (const auto& [bytes, name] : cases) {
    EXPECT_TRUE(LooksLikeGpx(bytes)) << name;
    ASSERT_EQ(Read(bytes).status, GpxStatus::Read) << name;
    // The four documents go into the same store, so the waypoint just read is looked for in the
    // last slot in use.
    EXPECT_EQ(Wpt(data.WaypointCount).ident, name);
  }
}

TEST_F(Gpx, BrokenXmlStoresNothing) {
  // The store is filled first, so that a reader which cleared it or left half a document in it
  // would change the fingerprint.
  StoreSamples(data, {3, 1, 2, 1, 2});
  const std::size_t before = Fingerprint(data);
  const ImportState stateBefore = state;
  struct Case {
    const char* legend;
    std::string bytes;
    GpxStatus status;
    // Line on which the parser gives up, counted from 1; 0 where the result does not concern a
    // place in the XML.
    std::size_t line;
  } cases[] = {
      {"cut short", Document("<wpt lat=\"1\" lon=\"2\"><name>A</name></wpt>\n<wpt lat=\"3\" lon=\"4\">"),
       GpxStatus::BadXml, 5},
      {"tags that do not match", Document("<wpt lat=\"1\" lon=\"2\"><name>A</nam></wpt>"), GpxStatus::BadXml, 3},
      {"an attribute without quotes", Document("<wpt lat=1 lon=2/>"), GpxStatus::BadXml, 3},
      {"empty", "", GpxStatus::BadXml, 1},
      {"not XML", "WPT\tD\tWGS84", GpxStatus::BadXml, 1},
      {"another XML document", "<kml><Placemark/></kml>", GpxStatus::NotGpx, 0},
      {"beyond the largest read", Document(std::string(kMaxGpxBytes, ' ')), GpxStatus::TooLarge, 0},
  };
  for (const Case& c : cases) {
    const GpxReadResult read = Read(c.bytes);
    EXPECT_EQ(read.status, c.status) << c.legend;
    EXPECT_EQ(read.line, c.line) << c.legend;
    EXPECT_EQ(Fingerprint(data), before) << c.legend;
    EXPECT_EQ(state.currentRoute, stateBefore.currentRoute) << c.legend;
  }
}

// A segment's first stored point opens it and the others do not, unless a
// point's own extension says otherwise.
TEST_F(Gpx, NewTrackFlagByPlaceUnlessThePointSetsIt) {
  const auto point = [](const std::string& flag) {
    const std::string ext = flag == "-" ? "" : "<extensions><t:TrackPointExtension><t:new_trk>" + flag +
                                                   "</t:new_trk></t:TrackPointExtension></extensions>";
    return "<trkpt lat=\"1\" lon=\"2\">" + ext + "</trkpt>";
  };
  const struct {
    std::array<const char*, 3> flags;  // "-": none
    std::array<bool, 3> stored;
  } cases[] = {
      {{"-", "-", "-"}, {true, false, false}},
      {{"False", "-", " true "}, {false, false, true}},
      {{"yes", "TRUE", "-"}, {false, true, false}},
  };
  for (const auto& c : cases) {
    std::string seg = "<trk xmlns:t=\"urn:tessaloran:gpx-extensions:1\"><trkseg><trkpt lat=\"91\" lon=\"2\"/>";
    for (const char* flag : c.flags) seg += point(flag);
    ASSERT_EQ(Read(Document(seg + "</trkseg></trk>")).status, GpxStatus::Read);
    const int t = data.TrackIndex.SegmentCount;
    for (int p = 1; p <= 3; ++p) EXPECT_EQ(Point(t, p).new_trk, c.stored[p - 1]) << c.flags[p - 1] << " at " << p;
  }
}

TEST_F(Gpx, CountsFollowWhatWasStored) {
  // The amounts are chosen to go past the store's limits for each kind, so the counts have to stop
  // at the limit while the read still succeeds.
  std::string wpts, rtepts, trkpts;
  for (int i = 0; i < 2001; ++i) wpts += "<wpt lat=\"1\" lon=\"2\"/>";
  for (int i = 0; i < 101; ++i) rtepts += "<rtept lat=\"1\" lon=\"2\"/>";
  for (int i = 0; i < 15001; ++i) trkpts += "<trkpt lat=\"1\" lon=\"2\"/>";
  const std::string seg = "<trkseg>" + trkpts + "</trkseg>";
  std::string routes = "<rte>" + rtepts + "</rte>";
  // The first route already exists with its 101 points; 79 more with one point each make 80
  // routes.
  for (int r = 1; r < 80; ++r) routes += "<rte><rtept lat=\"1\" lon=\"2\"/></rte>";
  const GpxReadResult read = Read(Document(wpts + routes + "<trk>" + seg + seg + seg + "</trk>"));
  ASSERT_EQ(read.status, GpxStatus::Read);
  EXPECT_EQ(data.WaypointCount, kMaxWaypoints);
  EXPECT_EQ(data.RouteIndex.RouteCount, kMaxRoutes);
  EXPECT_EQ(data.RouteIndex.PointCount[1], kMaxRoutePoints);
  // The second segment is cut at the last slot; the third has no room and is left out.
  ASSERT_EQ(data.TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 15001);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], kMaxTrackPoints - 15001);
  // The long term is the part of the second segment beyond the last slot. The final 1 + 15001 is
  // the third segment itself and then its points, so a container left out counts along with its
  // contents.
  EXPECT_EQ(in.skipped.Of(SkipReason::Capacity), 2 + 2 + 2 + (15001 - (kMaxTrackPoints - 15001)) + 1 + 15001);
  // No item may be skipped for another reason: a bare position without a name is enough for a
  // point.
  EXPECT_EQ(in.skipped.Total(), in.skipped.Of(SkipReason::Capacity));
  EXPECT_EQ(in.skipped.full, (std::array<bool, kSkipKinds>{true, true, true}));
}

TEST_F(Gpx, JapaneseNamesAreFittedToTheLayoutAndGoOutAsShiftJis) {
  ASSERT_EQ(Read(Document("<wpt lat=\"35.6\" lon=\"139.7\"><name>東京タワー展望台</name><cmt>芝公園 ①</cmt></wpt>"))
                .status,
            GpxStatus::Read);
  // One read fills the arrays of several layouts, and each ident is cut to its own layout: six of
  // the eight characters here, all eight in wptD108.
  EXPECT_EQ(data.wptD103[1].ident, "東京タワー展");  // six characters, as every reader fits them
  EXPECT_EQ(data.wptD108[1].ident, "東京タワー展望台");
  TempFile file("japanese.tsl");
  ASSERT_TRUE(WriteTextFile(file.path(), FormatStandardRecord(out, "WPT", 1, 0, "D", "WGS84")));
  const std::string bytes = support::ReadBytes(file.path());
  // The file is searched as raw bytes, so the expected text has to be converted to CP932 first;
  // its UTF-8 form would not be found.
  EXPECT_NE(bytes.find(text::ToCp932String("=\"東京タワー展望台\"")), std::string::npos);
  // The circled digit is in CP932 but not in the basic Shift_JIS set, so it shows that the wider
  // table is used.
  EXPECT_NE(bytes.find(text::ToCp932String("=\"芝公園 ①\"")), std::string::npos);
}

TEST(LooksLikeGpx, ByTheRootElement) {
  // Legend: the start of a text, whether it is GPX.
  const std::pair<std::string, bool> cases[] = {
      {"<?xml version=\"1.0\"?>\n<gpx version=\"1.1\">", true},
      {"\xEF\xBB\xBF<gpx>", true},
      {"  \r\n<!-- c --><!DOCTYPE gpx><gpx\n version=\"1.0\">", true},
      {"<gpx:gpx xmlns:gpx=\"x\">", true},
      {"<gpxdata>", false},
      {"<?xml version=\"1.0\"?><kml>", false},
      {"Tessaloran\tVer. 1.0.0", false},
      {"WP,D,<gpx>", false},
      {"", false},
  };
  // Blanks, a byte order mark, comments and a DOCTYPE may come before the root element, and the
  // root may have a prefix. Its name must match as a whole, so "<gpxdata>" fails, and so does a
  // "<gpx>" that follows other text. A start tag is enough, since only the beginning of a text is
  // given.
  for (const auto& [head, gpx] : cases) EXPECT_EQ(LooksLikeGpx(head), gpx) << head;
}

}  // namespace
}  // namespace tess::formats
