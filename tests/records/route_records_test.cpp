/*
 * Checks how route headers, links and points turn into packet payloads and back, under the layouts
 * picked in a ProtocolSelection. The sending table fills route 4 or its link 2, encodes it and
 * compares hex strings, so a failure shows which byte moved. The receiving tests wrap a payload in
 * a frame, decode it into a store and read the fields. Route points are waypoint records kept in
 * slots computed by RouteSlot, and so the tests also cover indexes that would run into the next
 * route or past the table.
 */
#include "garmin/route_records.h"

#include <gtest/gtest.h>

#include "garmin/waypoint_records.h"
#include "record_bytes.h"

namespace tess::garmin {
namespace {

using test::Bytes;
using test::FrameOf;
using test::Hex;
using test::HexOf;

// These go into the second byte of the frames that FrameOf builds, and into their checksum.
constexpr std::uint8_t kPidRteHdr = 29;
constexpr std::uint8_t kPidRteWptData = 30;
constexpr std::uint8_t kPidRteLinkData = 98;

ProtocolSelection Routes(const std::string& header, const std::string& link) {
  ProtocolSelection s;
  // Points of a route are coded in the waypoint layout, so it is fixed here while the header and
  // link layouts vary.
  s.WaypointType = Layout::D108;
  s.RouteHeaderType = ParseLayout(header);
  s.RouteLinkType = ParseLayout(link);
  return s;
}

// Sending headers and links: each row the record set up and its bytes.
struct SendCase {
  const char* legend;
  bool link;  // the row encodes a link rather than a header
  std::string type;
  // A plain function pointer is enough because the setups capture nothing; they must fill route 4,
  // or link 2 of route 4, which is what the test encodes.
  void (*setup)(InternalData&);
  Bytes expected;
};

class RouteSend : public ::testing::TestWithParam<SendCase> {};

TEST_P(RouteSend, PutsEveryFieldAtItsOffset) {
  InternalData d;
  GetParam().setup(d);
  const SendCase& c = GetParam();
  // The layout that the row does not test is held at a known one, so an empty payload can only
  // come from the row's own type.
  const PacketBuffer p =
      c.link ? EncodeRouteLink(d, Routes("D202", c.type), 4, 2) : EncodeRouteHeader(d, Routes(c.type, "D210"), 4);
  EXPECT_EQ(HexOf(BytesOf(p)), HexOf(GetParam().expected)) << GetParam().legend;
}

// A D201 header is 1 + 20 + 1 = 22 bytes. In the second row 11 spaces and five double-byte
// characters make 21 bytes, so the field ends after 82, the first byte of the last character: this
// fixed field is cut by bytes. A D210 link is 2 class bytes, 18 subclass bytes and the ident with
// its 00, hence 21 bytes for an empty ident.
INSTANTIATE_TEST_SUITE_P(
    Layouts, RouteSend,
    ::testing::Values(
        SendCase{"D201 nmbr 3, comment ROUTE1: padded to 20 and ended by 00, 22 bytes", false, "D201",
                 [](InternalData& d) { d.rteD201[4] = {3, "ROUTE1"}; },
                 Hex("03 52 4F 55 54 45 31 20*14 00")},
        SendCase{"D201 comment of full-width characters: still 20 bytes and 00", false, "D201",
                 [](InternalData& d) { d.rteD201[4] = {1, std::string(11, ' ') + "富士山頂へ"}; },
                 Hex("01 20*11 95 78 8E 6D 8E 52 92 B8 82 00")},
        SendCase{"D202 rte_ident HOME: 5 bytes", false, "D202",
                 [](InternalData& d) { d.rteD202[4].rte_ident = "HOME"; }, Hex("48 4F 4D 45 00")},
        SendCase{"D202 empty rte_ident: one 00", false, "D202", [](InternalData&) {}, Hex("00")},
        SendCase{"an unknown header layout: empty payload", false, "D200", [](InternalData&) {}, Bytes{}},
        SendCase{"D210 class 3, default subclass, empty ident: 21 bytes", true, "D210",
                 [](InternalData& d) {
                   d.Link(4, 2) = DefaultRouteLink();
                   d.Link(4, 2).link_class = 3;
                 },
                 Hex("03 00 00*6 FF*12 00")},
        SendCase{"D210 ident after the subclass", true, "D210",
                 [](InternalData& d) {
                   d.Link(4, 2) = DefaultRouteLink();
                   // Two different bytes show the order on the wire: low byte first, 02 01.
                   d.Link(4, 2).link_class = 0x0102;
                   d.Link(4, 2).ident = "L1";
                 },
                 Hex("02 01 00*6 FF*12 4C 31 00")},
        SendCase{"a link of another layout: empty payload", true, "D999", [](InternalData&) {}, Bytes{}}));

TEST(RouteSend, EachRecordTakesTheSelectedLayout) {
  InternalData d;
  const ProtocolSelection sel = Routes("D201", "");
  EXPECT_EQ(EncodeRouteHeader(d, sel, 1).Size, 22);
  EXPECT_EQ(EncodeRouteLink(d, sel, 1, 1).Size, 0);  // no link layout: nothing
  // 48 fixed bytes and one 00 for each of the six empty texts.
  EXPECT_EQ(EncodeRoutePoint(d, sel, 1, 1).Size, 54);  // a D108 point
}

TEST(RouteReceive, D201CommentPaddedWithZeroBytesKeepsThem) {
  InternalData d;
  // One byte for nmbr and 20 for the comment, without the closing 00 that sending adds. The fixed
  // field is taken whole: 2 letters and 18 NULs.
  const Bytes payload = Hex("07 52 31 00*18");  // 21 bytes
  EXPECT_EQ(DecodeRouteHeader(d, Routes("D201", ""), FrameOf(kPidRteHdr, payload), 5), Layout::D201);
  EXPECT_EQ(d.rteD201[5].nmbr, 7);
  EXPECT_EQ(d.rteD201[5].cmnt, "R1" + std::string(18, '\0'));
}

TEST(RouteReceive, D202AndD210TextsEndAtTheirTerminator) {
  InternalData d;
  const ProtocolSelection sel = Routes("D202", "D210");
  DecodeRouteHeader(d, sel, FrameOf(kPidRteHdr, Hex("95 78 8E 6D 00")), 5);
  EXPECT_EQ(d.rteD202[5].rte_ident, "富士");
  // The ident begins at offset 20, after 2 class bytes and 18 subclass bytes.
  EXPECT_EQ(DecodeRouteLink(d, sel, FrameOf(kPidRteLinkData, Hex("03 00 00*6 FF*12 41 00")), 5, 3), Layout::D210);
  EXPECT_EQ(d.Link(5, 3).link_class, 3);
  EXPECT_EQ(d.Link(5, 3).subclass, DefaultSubclass());
  EXPECT_EQ(d.Link(5, 3).ident, "A");
}

TEST(RouteReceive, LinkWithoutALinkLayoutChangesNothing) {
  InternalData d;
  // The old ident and the class of 0 differ from the payload's "A" and 3, so a partial write would
  // show.
  d.Link(5, 3).ident = "KEEP";
  EXPECT_EQ(DecodeRouteLink(d, Routes("D202", ""), FrameOf(kPidRteLinkData, Hex("03 00 00*6 FF*12 41 00")), 5, 3),
            Layout::None);
  EXPECT_EQ(d.Link(5, 3).ident, "KEEP");
  EXPECT_EQ(d.Link(5, 3).link_class, 0);
}

TEST(RouteReceive, PointGoesToTheRouteSlotAndNeverOutsideTheBlock) {
  InternalData d;
  const ProtocolSelection sel = Routes("D202", "D210");
  // The first four groups are the 48 fixed bytes of a D108 record; then come "P1" with its 00 and
  // five empty texts.
  const Bytes wpt = Hex("00*24 00*8 00*12 20*4 50 31 00 00*5");
  DecodeRoutePoint(d, sel, FrameOf(kPidRteWptData, wpt), 2, 5);
  EXPECT_EQ(d.wptD108[RouteSlot(2, 5)].ident, "P1");
  // Point 100 of route 2 would be point 0 of route 3; route 80 would be past the table.
  DecodeRoutePoint(d, sel, FrameOf(kPidRteWptData, wpt), 2, 100);
  DecodeRoutePoint(d, sel, FrameOf(kPidRteWptData, wpt), 80, 1);
  DecodeRouteHeader(d, sel, FrameOf(kPidRteHdr, Hex("41 00")), 80);
  DecodeRouteLink(d, sel, FrameOf(kPidRteLinkData, Hex("03 00")), 2, 100);
  // RouteSlot(3, 0) is where an unchecked point 100 of route 2 would have landed. The encoders
  // below keep the same limits and answer with an empty payload.
  EXPECT_EQ(d.wptD108[RouteSlot(3, 0)].ident, "");
  EXPECT_EQ(EncodeRoutePoint(d, sel, 2, 100).Size, 0);
  EXPECT_EQ(EncodeRouteHeader(d, sel, 80).Size, 0);
}

}  // namespace
}  // namespace tess::garmin
