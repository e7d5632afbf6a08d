// The line writers of an export keep the texts of one record for the next:
// whatever came before, each line is the one a fresh writer gives, in every
// layout, and the WPT+ lines need only the place texts of a waypoint.
#include <memory>
#include <string_view>
#include <string>
#include <vector>

#include "format_support.h"
#include "formats/coordinate_text.h"
#include "formats/fields.h"
#include "formats/time_text.h"
#include "geo/datum.h"
#include "text/number_text.h"
#include "text/numeric.h"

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

// A track point's line is made of its numbers, but it holds the texts of its
// text record: the coordinates, time and leg distance worked out from them,
// the other columns as they stand, empty ones where a layout or the point is missing.
TEST(LineWriters, ATrackPointLineHoldsTheTextsOfItsTextRecord) {
  const Names names;
  const DateTime now{2002, 7, 18, 9, 5, 3};
  for (const Profile& profile : Profiles()) {
    auto data = std::make_unique<InternalData>();
    StoreSamples(*data, SampleSizes{});
    const WriteContext context{*data, profile.selection, names.symbols, names.displays, 9};
    StandardLineWriter standard(context);
    WptPlusLineWriter wptPlus(context, now);
    for (const char* notation : {"DMS", "D", "MPS", "PAO"}) {
      for (const char* datum : {"Tokyo", "WGS84"}) {
        for (const Record& r : kRecords) {
          if (std::string_view(r.tag) != "TRP") continue;
          const std::string where = std::string(profile.name) + " " + notation + " " + datum + " point " +
                                    std::to_string(r.index1) + "/" + std::to_string(r.index2);
          const TrackPointText tp = TrackPointToText(*data, profile.selection, r.index1, r.index2);
          const CoordinateTexts c = WriteCoordinates(tp.lat, tp.lon, notation, datum);
          std::string leg = "0";
          if (r.index2 > 1) {
            const TrackPointText before = TrackPointPositionText(*data, profile.selection, r.index1, r.index2 - 1);
            leg = text::GeneralNumber(geo::GreatCircleKm(before.lat, before.lon, tp.lat, tp.lon) * 1000);
          }
          std::string line;
          standard.Append(line, r.tag, r.index1, r.index2, notation, datum);
          const std::vector<std::string> expected = {
              "TRP", notation, datum, c.lat, c.lon, TimeToText(tp.time, 9), tp.new_trk, tp.alt, tp.dpth, leg};
          const FieldArray fields = SplitFields(line);
          ASSERT_EQ(fields.Count(), static_cast<int>(expected.size())) << where;
          for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(fields[static_cast<int>(i) + 1], expected[i]) << where << " column " << i + 1;

          line.clear();
          wptPlus.Append(line, r.tag, r.index1, r.index2, notation, datum);
          const CoordinateTexts dms = WriteCoordinates(tp.lat, tp.lon, notation == std::string("MPS") ? "DMS" : notation, datum);
          const DateTime local = GarminToLocal(text::NumericPrefix(tp.time), 9);
          const std::string date = text::DigitPattern(local.month, "00") + "/" + text::DigitPattern(local.day, "00") +
                                   "/" + text::DigitPattern(local.year, "0000");
          EXPECT_EQ(SplitFields(line)[3], dms.lat) << where;
          EXPECT_EQ(SplitFields(line)[4], dms.lon) << where;
          EXPECT_EQ(SplitFields(line)[5], date) << where;
          EXPECT_EQ(SplitFields(line)[7], TextIsTrue(tp.new_trk) ? "1" : "0") << where;
        }
      }
    }
  }
}

TEST(LineWriters, ThePlaceOfAWaypointIsItsIdentPositionAndComment) {
  for (const Profile& profile : Profiles()) {
    auto data = std::make_unique<InternalData>();
    StoreSamples(*data, SampleSizes{});
    WaypointPlace numbers{"left", "over", 1, 2};
    for (std::int32_t slot : {1, 2, 3, RouteSlot(2, 3), 0, -1, kWaypointSlots}) {
      const WaypointText expected = WaypointToText(*data, profile.selection, slot);
      // The place with its position as the numbers of those texts.
      WaypointPlaceToNumbers(*data, profile.selection, slot, numbers);
      EXPECT_EQ(numbers.ident, expected[wpt::ident]) << profile.name << " slot " << slot;
      EXPECT_EQ(numbers.cmnt, expected[wpt::cmnt]) << profile.name << " slot " << slot;
      EXPECT_EQ(text::GeneralValue(numbers.lat), text::NumericPrefix(expected[wpt::lat])) << profile.name;
      EXPECT_EQ(text::GeneralValue(numbers.lon), text::NumericPrefix(expected[wpt::lon])) << profile.name;
      if (!expected[wpt::lat].empty()) {
        EXPECT_EQ(text::GeneralNumber(numbers.lat), expected[wpt::lat]) << profile.name << " slot " << slot;
      }
    }
    const WaypointText routePoint = RoutePointToText(*data, profile.selection, 2, 3).waypoint;
    RoutePointPlaceToNumbers(*data, profile.selection, 2, 3, numbers);
    EXPECT_EQ(numbers.ident, routePoint[wpt::ident]) << profile.name;
    EXPECT_EQ(text::GeneralNumber(numbers.lon), routePoint[wpt::lon]) << profile.name;
    RoutePointPlaceToNumbers(*data, profile.selection, 99, 1, numbers);
    EXPECT_TRUE(numbers.ident.empty() && numbers.cmnt.empty() && numbers.lat == 0 && numbers.lon == 0);
  }
}

}  // namespace
}  // namespace tess::formats
