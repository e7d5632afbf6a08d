// The outline of a large GPX document taken in parts on several threads:
// whatever stands where a part begins, it must say what one pass says.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "formats/gpx_outline.h"

namespace tess::formats::gpx {
namespace {

// Builds GPX documents in memory and checks that OutlineGpx gives the same outline with helpers as
// without. Placed sets a chosen fragment at the middle of a large document, using Points and
// Waypoints as filler. Bytes serves that text as a ByteSource, and Described turns an outline into
// text that can be compared. The run with 0 helpers is the reference: its verdict is checked
// against the table, and the runs with 1 and 3 helpers are checked against it.
class Bytes final : public ByteSource {
 public:
  explicit Bytes(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Size() const override { return bytes_.size(); }
  // The caller must stay within Size(): copy throws when at lies past the end, and copies fewer
  // than size bytes near it while the result is still true. Nothing is modified, so reads from
  // several threads do not disturb each other.
  bool Read(std::size_t at, std::size_t size, char* into) override {
    bytes_.copy(into, size, at);
    return true;
  }

 private:
  std::string bytes_;
};

// The outline without its cuts, which parts may place elsewhere, as text.
std::string Described(const GpxOutline& o) {
  // The events are listed whatever the verdict, so a document that is turned away must also leave
  // the same root name and events on any tested number of helpers.
  std::string d = std::to_string(static_cast<int>(o.verdict)) + " " + o.rootName + "\n";
  for (const OutlineEvent& e : o.events) {
    if (e.type == OutlineEvent::Type::Cut) continue;
    d += std::to_string(static_cast<int>(e.type)) + " " + std::to_string(static_cast<int>(e.kind)) + " " +
         std::to_string(e.range.begin) + "-" + std::to_string(e.range.end) + " " + e.name;
    // Firsts are written in their stored order, so a mere change of order makes the texts differ.
    for (const OutlineEvent::First& f : e.firsts)
      d += " [" + f.local + " " + f.standIn + " " + std::to_string(f.range.begin) + "-" + std::to_string(f.range.end) + "]";
    d += "\n";
  }
  return d;
}

// The prefix carries its own colon: "g:" gives <g:trkpt ...><g:ele>0</g:ele></g:trkpt>.
std::string Points(int count, const std::string& prefix = "") {
  std::string s;
  for (int i = 0; i < count; ++i) {
    s += "<" + prefix + "trkpt lat=\"35." + std::to_string(i) + "\" lon=\"139.5\"><" + prefix + "ele>" +
         std::to_string(i) + "</" + prefix + "ele></" + prefix + "trkpt>\n";
  }
  return s;
}

// Adds whole elements until the size is reached, so the result may run past bytes by part of one
// waypoint; 0 gives an empty string.
std::string Waypoints(std::size_t bytes) {
  std::string s;
  for (int i = 0; s.size() < bytes; ++i)
    s += "<wpt lat=\"1." + std::to_string(i) + "\" lon=\"2\"><name>W" + std::to_string(i) + "</name></wpt>\n";
  return s;
}

// Leaves gpx open, so a well-formed case must close it itself. The line break after the
// declaration marks where one case inserts its document type.
constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\">\n";

// The document head + before + at + after, padded with white space after it
// so that the search for the second of two parts begins just before `at`.
std::string Placed(const std::string& before, const std::string& at, const std::string& after) {
  // The filler puts the middle beyond 1,228,800 bytes and leaves about as much room behind it for
  // at and after.
  std::string doc = kHead + Waypoints(1200 * 1024) + before;
  // The offset of the last byte before `at`. With 1,300,001 bytes so far, middle is 1,300,000, the
  // finished document has 2,600,000 bytes, and `at` starts at 1,300,001, one byte into the second
  // half.
  const std::size_t middle = doc.size() - 1;
  doc += at + after;
  // Without this room the resize below would cut off the end of the case instead of padding it.
  EXPECT_LT(doc.size(), 2 * middle) << "too much after the middle";
  // XML allows white space after the root, so the padding does not alter the verdict of a complete
  // document.
  doc.resize(2 * middle, ' ');
  return doc;
}

TEST(GpxOutlineParts, SayWhatOnePassSays) {
  const std::string trk = "<trk><name>T</name><trkseg>";
  const std::string endTrk = "</trkseg></trk></gpx>\n";
  // Some cases put "<trkpt" where it is no tag, as in a comment or CDATA; others break the XML on
  // either side of the middle. The last one does without Placed and has 400,000 spaces without a
  // tag inside a route.
  const struct {
    const char* legend;
    std::string doc;
    GpxOutline::Verdict verdict;
  } cases[] = {
      {"at a track point", Placed(trk + Points(10), Points(1), Points(10) + endTrk), GpxOutline::Verdict::Outlined},
      {"at a route point, with the route's first extensions and number after it",
       Placed("<rte><name>R</name><rtept lat=\"1\" lon=\"2\"/>", "<rtept lat=\"3\" lon=\"4\"/>",
              "<extensions><x/></extensions><number>4</number><rtept lat=\"5\" lon=\"6\"/><name>S</name></rte></gpx>"),
       GpxOutline::Verdict::Outlined},
      {"at a track point, with another segment and the track's extensions after it",
       Placed(trk + Points(3), Points(1), "</trkseg><trkseg>" + Points(2) + "</trkseg><extensions><y/></extensions>"
                                             "<trkseg/><name>U</name></trk></gpx>"),
       GpxOutline::Verdict::Outlined},
      {"at a waypoint", Placed("", "<wpt lat=\"1\" lon=\"2\"/>", "<rte/></gpx>"), GpxOutline::Verdict::Outlined},
      {"prefixed names", Placed("<g:trk><g:trkseg>" + Points(3, "g:"), Points(1, "g:"), "</g:trkseg></g:trk></gpx>"),
       GpxOutline::Verdict::Outlined},
      {"a point in a segment of another prefix",
       Placed("<trk><h:trkseg>", Points(1, "g:"), "</h:trkseg></trk></gpx>"), GpxOutline::Verdict::Outlined},
      {"a point in a comment", Placed(trk, "<!-- <trkpt lat=\"1\" lon=\"2\"> -->", Points(2) + endTrk),
       GpxOutline::Verdict::Outlined},
      {"a point in CDATA", Placed(trk + "<trkpt lat=\"1\" lon=\"2\"><desc><![CDATA[", "<trkpt lat=\"1\" lon=\"2\">",
                                  "]]></desc></trkpt>" + Points(2) + endTrk),
       GpxOutline::Verdict::Outlined},
      {"a point inside a waypoint", Placed("<wpt lat=\"1\" lon=\"2\"><extensions>", Points(1), "</extensions></wpt></gpx>"),
       GpxOutline::Verdict::Outlined},
      {"a point in a route", Placed("<rte>", Points(1), "</rte></gpx>"), GpxOutline::Verdict::Outlined},
      {"a point in an attribute value", Placed("<wpt lat=\"1\" lon=\"2\" x=\"", "<trkpt a=\"b\">", "\"/></gpx>"),
       GpxOutline::Verdict::NotOutlined},
      {"a point after the root", Placed("</gpx>\n", Points(1), ""), GpxOutline::Verdict::NotOutlined},
      {"a duplicate attribute after the middle",
       Placed(trk, Points(1), "<trkpt lat=\"1\" lat=\"2\" lon=\"3\"/>" + endTrk), GpxOutline::Verdict::NotOutlined},
      {"an end tag that does not match after the middle", Placed(trk, Points(1), "</trk></trkseg></gpx>"),
       GpxOutline::Verdict::NotOutlined},
      {"cut short", Placed(trk, Points(1), "</trkseg>"), GpxOutline::Verdict::NotOutlined},
      {"a byte that is no UTF-8 after the middle", Placed(trk, Points(1), "<name>\xE0\x40</name>" + endTrk),
       GpxOutline::Verdict::NotOutlined},
      {"a document type after the middle", Placed(trk, Points(1), "<!DOCTYPE gpx>" + endTrk),
       GpxOutline::Verdict::NotOutlined},
      {"an undefined entity after the middle", Placed(trk, Points(1), "<name>&x;</name>" + endTrk),
       GpxOutline::Verdict::NotOutlined},
      {"broken before the middle", Placed("<trk><name>a</nam>" + trk, Points(1), endTrk),
       GpxOutline::Verdict::NotOutlined},
      {"a document type before the middle",
       Placed(trk, Points(1), endTrk).insert(std::string_view(kHead).find('\n') + 1, "<!DOCTYPE gpx>"),
       GpxOutline::Verdict::NotOutlined},
      {"many parts", "<gpx>" + Waypoints(3 << 20) + "<rte>" + std::string(400000, ' ') + "<rtept lat=\"1\" lon=\"2\"/>" +
                         "</rte><trk><trkseg>" + Points(40000) + "</trkseg></trk></gpx>",
       GpxOutline::Verdict::Outlined},
  };
  for (const auto& c : cases) {
    Bytes bytes(c.doc);
    const GpxOutline one = OutlineGpx(bytes, 0);
    // Pins the reference by hand; comparing the runs only with each other would miss an error they
    // share.
    EXPECT_EQ(one.verdict, c.verdict) << c.legend;
    for (unsigned helpers : {1u, 3u}) EXPECT_EQ(Described(OutlineGpx(bytes, helpers)), Described(one)) << c.legend;
  }
}

}  // namespace
}  // namespace tess::formats::gpx
