// The line writers of an export keep the texts of one record for the next:
// whatever came before, each line is the one a fresh writer gives, in every
// layout, and the WPT+ lines need only the place texts of a waypoint.
#include <memory>
#include <string>
#include <vector>

#include "format_support.h"

namespace tess::formats {
namespace {

using namespace testing_support;

struct Record {
  const char* tag;
  std::int32_t index1, index2;
};

// Records in an order that jumps about: kinds mixed, a segment's points out
// of order and from one segment to the other, slots outside the tables.
const Record kRecords[] = {
    {"TRP", 1, 2},  {"TRP", 1, 3}, {"WPT", 1, 0}, {"TRP", 1, 4},  {"TRP", 2, 1}, {"TRP", 2, 2},
    {"RTP", 1, 2},  {"TRP", 1, 3}, {"TRH", 2, 0}, {"RTH", 2, 0},  {"WPT", 4, 0}, {"RTP", 2, 3},
    {"WPT", 0, 0},  {"TRP", 2, 4}, {"TRP", 1, 1}, {"TRP", 1, 2},  {"WPT", 5, 0}, {"RTP", 99, 1},
    {"WPT", -1, 0}, {"TRP", 3, 1}, {"wpt", 2, 0}, {"RTP", 2, -1}, {"TRP", 1, 0},
};

TEST(LineWriters, EveryLineIsTheOneAFreshWriterGivesWhateverCameBefore) {
  const Names names;
  const DateTime now{2002, 7, 18, 9, 5, 3};
  for (const Profile& profile : Profiles()) {
    auto data = std::make_unique<InternalData>();
    StoreSamples(*data, SampleSizes{});
    const WriteContext context{*data, profile.selection, names.symbols, names.displays, 9};
    StandardLineWriter standard(context);
    WptPlusLineWriter wptPlus(context, now);
    std::string standardText, wptPlusText, standardAlone, wptPlusAlone;
    for (const char* notation : {"DMS", "D", "MPS"}) {
      for (const Record& r : kRecords) {
        standard.Append(standardText, r.tag, r.index1, r.index2, notation, "Tokyo");
        standardText += '\n';
        standardAlone += FormatStandardRecord(context, r.tag, r.index1, r.index2, notation, "Tokyo") + '\n';
        wptPlus.Append(wptPlusText, r.tag, r.index1, r.index2, notation, "WGS84");
        wptPlusText += '\n';
        wptPlusAlone += FormatWptPlusRecord(context, r.tag, r.index1, r.index2, notation, "WGS84", now) + '\n';
      }
    }
    EXPECT_EQ(standardText, standardAlone) << profile.name;
    EXPECT_EQ(wptPlusText, wptPlusAlone) << profile.name;
    EXPECT_NE(standardText.find("TRP\tDMS\tTokyo"), std::string::npos);
  }
}

TEST(LineWriters, ThePlaceOfAWaypointIsItsIdentPositionAndComment) {
  for (const Profile& profile : Profiles()) {
    auto data = std::make_unique<InternalData>();
    StoreSamples(*data, SampleSizes{});
    WaypointText place;
    place[wpt::city] = "left from before";
    for (std::int32_t slot : {1, 2, 3, RouteSlot(2, 3), 0, -1, kWaypointSlots}) {
      WaypointText expected = WaypointToText(*data, profile.selection, slot);
      for (std::size_t i = 0; i < wpt::kCount; ++i)
        if (i != wpt::ident && i != wpt::lat && i != wpt::lon && i != wpt::cmnt) expected[i].clear();
      WaypointPlaceToText(*data, profile.selection, slot, place);
      EXPECT_EQ(place, expected) << profile.name << " slot " << slot;
    }
    RoutePointPlaceToText(*data, profile.selection, 2, 3, place);
    EXPECT_EQ(place[wpt::ident], RoutePointToText(*data, profile.selection, 2, 3).waypoint[wpt::ident]);
    RoutePointPlaceToText(*data, profile.selection, 99, 1, place);
    EXPECT_EQ(place, WaypointText{}) << profile.name;
  }
}

}  // namespace
}  // namespace tess::formats
