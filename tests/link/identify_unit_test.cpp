// Product data parsing and the protocol selection from the model name.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "garmin/identify.h"

namespace tess::garmin {
namespace {

// Feeds hand-built payloads, model texts and packet ids to the parsing, message and selection
// functions and compares what comes back, with no serial port involved. ProductPayload makes the
// parser's input: the head carries the product id and a hundred times the version, each as two
// bytes with the low one first, and the texts follow. The selection tests start from a description
// such as the parser leaves, where the space after the model name matters. The last tests run
// InitProtocolTables on a new link before they look at its ids or encode arguments with it.
PacketBuffer ProductPayload(std::vector<std::uint8_t> head, const std::vector<std::string>& texts) {
  for (const auto& t : texts) {
    head.insert(head.end(), t.begin(), t.end());
    // The zero byte marks where a text ends; without it two texts would reach the parser as one.
    head.push_back(0);
  }
  return PacketOf(head);
}

TEST(ParseProductData, ReadsIdVersionAndTwoTexts) {
  // 0x008D is 141 and 0x00FA is 250, which gives version 2.50. One space joins the two texts and
  // none follows the second.
  DeviceInfo d = ParseProductData(ProductPayload({0x8D, 0x00, 0xFA, 0x00}, {"eTrex Summit", "Software Version 2.50"}));
  EXPECT_EQ(d.ProductId, 141);
  EXPECT_FLOAT_EQ(d.SoftwareVersion, 2.5f);
  EXPECT_EQ(d.Description, "eTrex Summit Software Version 2.50");
}

TEST(ParseProductData, OneTextEndsInASpace) {
  // 0x016A is 362, so the version is 3.62. The joining space stays although no second text
  // follows, and SelectProtocols relies on a space after a model name.
  DeviceInfo d = ParseProductData(ProductPayload({0x4D, 0x00, 0x6A, 0x01}, {"GPS 12 Software Version 3.62"}));
  EXPECT_EQ(d.ProductId, 77);
  EXPECT_FLOAT_EQ(d.SoftwareVersion, 3.62f);
  EXPECT_EQ(d.Description, "GPS 12 Software Version 3.62 ");
}

TEST(ParseProductData, AnEmptyPayloadGivesNothingButTheSpace) {
  // Even without texts the joining space remains, so a check for an empty description does not
  // detect an empty payload.
  DeviceInfo d = ParseProductData(PacketBuffer{});
  EXPECT_EQ(d.ProductId, 0);
  EXPECT_EQ(d.SoftwareVersion, 0.0f);
  EXPECT_EQ(d.Description, " ");
}

TEST(ParseProductData, DecodesShiftJisTexts) {
  // "ＧＰＳ" in Shift_JIS
  DeviceInfo d = ParseProductData(ProductPayload({0x01, 0x00, 0x64, 0x00}, {"\x82\x66\x82\x6F\x82\x72"}));
  // Each character arrives as two bytes, the second in the ASCII range (0x66, 0x6F, 0x72), so the
  // bytes must be decoded in pairs.
  EXPECT_EQ(d.Description, "ＧＰＳ ");
}

TEST(PortBusyText, NamesThePort) { EXPECT_EQ(PortBusyText(3), "Serial Port [ 3 ] は既に使われています"); }

// A missing port has two wordings: with a device path the message names it, without one it says
// that no serial port stands for the number. The message for a port in use leaves the device out.
TEST(PortFailureText, SaysWhatIsWrongAndHowToMendIt) {
  // Legend: the failure, the device the port stands for, the message.
  const std::tuple<PortFailure, const char*, const char*> cases[] = {
      {PortFailure::InUse, "/dev/ttyUSB0", "Serial Port [ 1 ] は既に使われています"},
      {PortFailure::Missing, "/dev/ttyUSB0",
       "Serial Port [ 1 ] (/dev/ttyUSB0) がありません．受信機のケーブルの接続と装置の名前を確かめてください．"},
      {PortFailure::Missing, "", "Serial Port [ 1 ] に当たるシリアルポートがありません．受信機のケーブルの接続を確かめてください．"},
      {PortFailure::NoPermission, "/dev/ttyUSB0",
       "Serial Port [ 1 ] (/dev/ttyUSB0) を開く権限がありません．"
       "ユーザーをdialoutグループに加えてから，ログインし直してください．"},
      {PortFailure::NotSerial, "/tmp/gps", "Serial Port [ 1 ] (/tmp/gps) はシリアルポートではありません．"},
      {PortFailure::Other, "/dev/ttyS0", "Serial Port [ 1 ] (/dev/ttyS0) を開けません．"},
  };
  for (const auto& [failure, device, text] : cases) EXPECT_EQ(PortFailureText(1, failure, device), text);
}

// Legend: the model text in the description and everything it selects:
// routes, track, waypoint type, route header, route link, track point,
// track header, PVT type.
struct SelectCase {
  const char* description;
  const char* route;
  const char* track;
  const char* waypoint;
  const char* routeHeader;
  const char* routeLink;
  const char* trackPoint;
  const char* trackHeader;
  const char* pvt;
};

// Case counts: "ETREX SUMMIT " and "emap " fall back to A200, A300, D104 and D201. D104 alone does
// not identify a GPS III, since unknown models get it too; only the GPS III rows add D800.
TEST(SelectProtocols, FollowsTheModelName) {
  const SelectCase cases[] = {
      {"GPS 12 Software Version 3.62 ", "A200", "A300", "D103", "D201", "", "D300", "", ""},
      {"GPS 12XL Software Version 4.60 ", "A200", "A300", "D103", "D201", "", "D300", "", ""},
      {"GPS 48 Software ", "A200", "A300", "D103", "D201", "", "D300", "", ""},
      {"GPS II+ Software ", "A200", "A300", "D103", "D201", "", "D300", "", ""},
      {"GPS 12CX Software ", "A200", "A300", "D107", "D201", "", "D300", "", ""},
      {"GPS III Software ", "A200", "A300", "D104", "D201", "", "D300", "", "D800"},
      {"GPS III+ Software ", "A200", "A300", "D104", "D201", "", "D300", "", "D800"},
      {"GPS IIIpilot", "A200", "A300", "D104", "D201", "", "D300", "", "D800"},
      {"eMap Software ", "A201", "A301", "D108", "D202", "D210", "D301", "D310", ""},
      {"eTrex Summit Software ", "A201", "A301", "D108", "D202", "D210", "D301", "D310", ""},
      // the protocols take the bare name, the data types the name and a space
      {"eTrexVista", "A201", "A301", "D104", "D201", "", "D300", "", ""},
      {"GPS 72 Software ", "A200", "A300", "D104", "D201", "", "D300", "", ""},
      {"ETREX SUMMIT ", "A200", "A300", "D104", "D201", "", "D300", "", ""},
      {"emap ", "A200", "A300", "D104", "D201", "", "D300", "", ""},
      {kNoAnswerText, "A200", "A300", "D104", "D201", "", "D300", "", ""},
  };
  for (const auto& c : cases) {
    // A new selection for each row keeps one model's values from passing as the next one's.
    ProtocolSelection s;
    s.RouteLinkType = Layout::D300;  // stale: whatever was there goes
    SymbolNames symbols;
    DisplayNames displays;
    SelectProtocols(c.description, s, symbols, displays);
    SCOPED_TRACE(c.description);
    EXPECT_EQ(ProtocolName(s.WaypointProtocol), "A100");
    EXPECT_EQ(ProtocolName(s.RouteProtocol), c.route);
    EXPECT_EQ(ProtocolName(s.TrackProtocol), c.track);
    // A800 is expected in every row, even where no PVT layout is, so PvtProtocol alone does not
    // tell whether a model has one.
    EXPECT_EQ(ProtocolName(s.PvtProtocol), "A800");
    EXPECT_EQ(LayoutName(s.WaypointType), c.waypoint);
    EXPECT_EQ(LayoutName(s.RouteHeaderType), c.routeHeader);
    EXPECT_EQ(LayoutName(s.RouteLinkType), c.routeLink);
    EXPECT_EQ(LayoutName(s.TrackPointType), c.trackPoint);
    EXPECT_EQ(LayoutName(s.TrackHeaderType), c.trackHeader);
    EXPECT_EQ(LayoutName(s.DateTimeType), "D600");
    EXPECT_EQ(LayoutName(s.PvtType), c.pvt);
  }
}

TEST(SelectProtocols, RebuildsTheNameTablesForTheWaypointLayout) {
  ProtocolSelection s;
  SymbolNames symbols;
  DisplayNames displays;
  SelectProtocols("eTrex ", s, symbols, displays);
  // The expected names come from the builders themselves, so this checks which layout was passed
  // on, not the names.
  SymbolNames expected;
  BuildSymbolNames(expected, Layout::D108);
  EXPECT_EQ(symbols.Names, expected.Names);
  DisplayNames expectedDisplays;
  BuildDisplayNames(expectedDisplays, Layout::D108);
  EXPECT_EQ(displays.Names, expectedDisplays.Names);

  // The same selection and tables now serve a second model, so the symbol names must move from
  // D108 to D103.
  SelectProtocols("GPS 12 ", s, symbols, displays);
  BuildSymbolNames(expected, Layout::D103);
  EXPECT_EQ(symbols.Names, expected.Names);
}

TEST(InitProtocolTables, FillsTheIdsAndNamesTheLinkProtocols) {
  LinkState link;
  ProtocolSelection s;
  InitProtocolTables(link, s);
  EXPECT_EQ(link.PacketIds.Pid_Wpt_Data, 35);
  EXPECT_EQ(link.PacketIds.Pid_Trk_Hdr, 99);
  EXPECT_EQ(link.PacketIds.Pid_Rte_Link_Data, 98);
  EXPECT_EQ(link.CommandIds.Cmnd_Transfer_Wpt, 7);
  EXPECT_EQ(link.CommandIds.Cmnd_Stop_Pvt_Data, 50);
  // These two are set before any model name is known; SelectProtocols is not checked for them.
  EXPECT_EQ(ProtocolName(s.LinkProtocol), "L001");
  EXPECT_EQ(ProtocolName(s.CommandProtocol), "A010");
}

TEST(ArgumentPayload, EncodesSixteenBitArgumentsLowByteFirst) {
  LinkState link;
  ProtocolSelection s;
  InitProtocolTables(link, s);
  // 35 is 0x0023, sent as 23 00; 300 below is 0x012C, sent as 2C 01, which shows that the high
  // byte is kept.
  EXPECT_EQ(BytesOf(ArgumentPayload(link, 6, 35)), (std::vector<std::uint8_t>{0x23, 0x00}));
  // Id 254 carries two zero bytes: the argument 99 is dropped.
  EXPECT_EQ(BytesOf(ArgumentPayload(link, 254, 99)), (std::vector<std::uint8_t>{0x00, 0x00}));
  EXPECT_EQ(BytesOf(ArgumentPayload(link, 27, 300)), (std::vector<std::uint8_t>{0x2C, 0x01}));
  // Id 51 gets no payload at all, so the 7 is dropped as well.
  EXPECT_EQ(ArgumentPayload(link, 51, 7).Size, 0);
}

}  // namespace
}  // namespace tess::garmin
