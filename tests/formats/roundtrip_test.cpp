// InternalData -> file text -> a fresh InternalData, for every receiver
// layout, both datums and all three notations, through real CP932 files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "format_support.h"
#include "formats/data_file.h"
#include "formats/text_file.h"
#include "formats/wptplus_writer.h"
#include "text/chars.h"
#include "text/numeric.h"

namespace tess::formats {
namespace {

using namespace testing_support;

// A fixed time, so that the stamp written for an empty comment can be worked out again when the
// copy is checked.
const DateTime kNow{2026, 12, 18, 9, 30, 0};
const SampleSizes kSizes{6, 3, 4, 3, 5};

// How far a coordinate may move: the written digits of the notation, and on
// the Tokyo datum also the two datum shifts, which are not exact inverses.
double Tolerance(const std::string& notation, const std::string& datum) {
  // Half of the last written digit, in degrees: DMS keeps hundredths of a second, so 0.005 / 3600
  // is about 1.4e-6, and MPS keeps tenths, about 1.4e-5. A notation other than D and DMS is taken
  // as MPS.
  const double digits = notation == "D" ? 1e-12 : notation == "DMS" ? 0.005 / 3600 : 0.05 / 3600;
  // DMS on Tokyo thus allows about 4.4e-6 degree.
  return digits + (datum == "Tokyo" ? 3e-6 : 0);  // the shifts differ by about 1e-6 degree
}

// Holds its own copy of the profile, so a case does not depend on the list it was built from.
struct Case {
  Profile profile;
  std::string notation, datum;
  std::string Legend() const { return std::string(profile.name) + " " + notation + " " + datum; }
};

// Gives six cases for each profile, three notations times two datums.
std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const auto& p : Profiles()) {
    for (const char* n : {"D", "DMS", "MPS"}) {
      for (const char* d : {"WGS84", "Tokyo"}) cases.push_back({p, n, d});
    }
  }
  return cases;
}

// Compares values, not spelling, so 35.5 and 35.50 agree.
void ExpectNearText(const std::string& a, const std::string& b, double tolerance, const char* what) {
  EXPECT_NEAR(text::NumericPrefix(a), text::NumericPrefix(b), tolerance) << what;
}

// The waypoint texts agree, coordinates within tolerance.
void ExpectSameWaypoint(WaypointText a, WaypointText b, double tolerance) {
  ExpectNearText(a[wpt::lat], b[wpt::lat], tolerance, "lat");
  ExpectNearText(a[wpt::lon], b[wpt::lon], tolerance, "lon");
  // With the coordinates blanked on both sides, the comparison below demands that all other fields
  // match exactly. The parameters are copies, so the caller's texts keep their coordinates.
  a[wpt::lat] = a[wpt::lon] = b[wpt::lat] = b[wpt::lon] = "";
  EXPECT_EQ(a, b);
}

class RoundTrip : public ::testing::Test {
 protected:
  Names names;

  // Writes the whole of `source` with `write`, reads the file into a fresh store.
  InternalData WriteAndRead(const InternalData& source, const std::string& text, const std::string& fileName) {
    (void)source;
    TempFile file(fileName);
    // EXPECT rather than ASSERT here and below: ASSERT returns without a value, which a function
    // returning InternalData does not allow.
    EXPECT_TRUE(WriteTextFile(file.path(), text));
    // Cleared for Etrex() whatever profile wrote the text. The tests then view source and copy
    // through the profile's own selection, so the import has to fill the tables of that layout
    // too.
    InternalData copy = ClearedData(Etrex());
    ImportState state;
    ReadContext in{copy, state, 9};
    QuietWindow window;
    EXPECT_EQ(ReadDataFile(in, window, file.path()), ReadResult::Read);
    return copy;
  }
};

// Compares the two stores as the texts they give under one selection, not table by table.
// Coordinates may move within the tolerance; the rest has to come back unchanged.
TEST_F(RoundTrip, StandardFormatKeepsEveryField) {
  for (const Case& c : Cases()) {
    // Adds the legend to failures reported inside the helpers as well, which do not know the case.
    SCOPED_TRACE(c.Legend());
    const ProtocolSelection& sel = c.profile.selection;
    InternalData source = ClearedData(sel);
    StoreSamples(source, kSizes);
    const WriteContext out{source, sel, names.symbols, names.displays, 9};
    const InternalData copy = WriteAndRead(source, StandardExport(out, c.notation, c.datum), "roundtrip.tsl");
    const double tol = Tolerance(c.notation, c.datum);

    // The loops run to the counts of the source, so the copy must have as many entries before it
    // is indexed.
    ASSERT_EQ(copy.WaypointCount, source.WaypointCount);
    for (std::int32_t i = 1; i <= source.WaypointCount; ++i) {
      ExpectSameWaypoint(WaypointToText(source, sel, i), WaypointToText(copy, sel, i), tol);
    }
    ASSERT_EQ(copy.RouteIndex.RouteCount, source.RouteIndex.RouteCount);
    for (std::int32_t r = 1; r <= source.RouteIndex.RouteCount; ++r) {
      // EXPECT, so that a differing header does not keep the points of the route from being
      // compared.
      EXPECT_EQ(RouteHeaderToText(copy, sel, r), RouteHeaderToText(source, sel, r));
      for (std::int32_t p = 1; p <= source.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
        RoutePointText a = RoutePointToText(source, sel, r, p);
        RoutePointText b = RoutePointToText(copy, sel, r, p);
        ExpectSameWaypoint(a.waypoint, b.waypoint, tol);
        // The waypoint part has just been compared with tolerance; emptying it leaves the rest of
        // the route point for an exact comparison.
        a.waypoint = b.waypoint = {};
        EXPECT_EQ(a, b);
      }
    }
    ASSERT_EQ(copy.TrackIndex.SegmentCount, source.TrackIndex.SegmentCount);
    for (std::int32_t t = 1; t <= source.TrackIndex.SegmentCount; ++t) {
      EXPECT_EQ(TrackHeaderToText(copy, sel, t), TrackHeaderToText(source, sel, t));
      for (std::int32_t p = 1; p <= source.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
        TrackPointText a = TrackPointToText(source, sel, t, p);
        TrackPointText b = TrackPointToText(copy, sel, t, p);
        ExpectNearText(a.lat, b.lat, tol, "track lat");
        ExpectNearText(a.lon, b.lon, tol, "track lon");
        // Blanked for the same reason as in ExpectSameWaypoint: time, segment flag and the other
        // texts must agree exactly.
        a.lat = a.lon = b.lat = b.lon = "";
        EXPECT_EQ(a, b);
      }
    }
  }
}

// Checks fewer fields than the standard format test, as the lines of this format do not carry
// symbol, link or track header texts.
TEST_F(RoundTrip, WptPlusKeepsTheFieldsItCarries) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.Legend());
    const ProtocolSelection& sel = c.profile.selection;
    InternalData source = ClearedData(sel);
    StoreSamples(source, kSizes);
    const WriteContext out{source, sel, names.symbols, names.displays, 9};
    const InternalData copy = WriteAndRead(source, WptPlusExport(out, c.notation, c.datum, kNow), "roundtrip.txt");
    const double tol = Tolerance(c.notation, c.datum);

    // Identifier, position and comment; an empty comment comes back as the stamp.
    auto expectPoint = [&](const WaypointText& a, const WaypointText& b) {
      // Trimmed on both sides, because fixed-width layouts pad the identifier with spaces that
      // need not survive the file.
      EXPECT_EQ(text::Trim(b[wpt::ident]), text::Trim(a[wpt::ident]));
      ExpectNearText(a[wpt::lat], b[wpt::lat], tol, "lat");
      ExpectNearText(a[wpt::lon], b[wpt::lon], tol, "lon");
      // The test for empty comes before trimming: a comment of blanks only is not empty, so it is
      // expected back as an empty text and not as the stamp.
      const std::string comment = a[wpt::cmnt].empty() ? CreationStamp(kNow) : text::Trim(a[wpt::cmnt]);
      EXPECT_EQ(text::Trim(b[wpt::cmnt]), comment);
    };
    ASSERT_EQ(copy.WaypointCount, source.WaypointCount);
    for (std::int32_t i = 1; i <= source.WaypointCount; ++i) {
      expectPoint(WaypointToText(source, sel, i), WaypointToText(copy, sel, i));
    }
    ASSERT_EQ(copy.RouteIndex.RouteCount, source.RouteIndex.RouteCount);
    for (std::int32_t r = 1; r <= source.RouteIndex.RouteCount; ++r) {
      EXPECT_EQ(RouteHeaderToText(copy, sel, r), RouteHeaderToText(source, sel, r));
      for (std::int32_t p = 1; p <= source.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
        // The link part of the route point is left out of the comparison.
        expectPoint(RoutePointToText(source, sel, r, p).waypoint, RoutePointToText(copy, sel, r, p).waypoint);
      }
    }
    ASSERT_EQ(copy.TrackIndex.SegmentCount, source.TrackIndex.SegmentCount);
    for (std::int32_t t = 1; t <= source.TrackIndex.SegmentCount; ++t) {
      // Of the track header only the point count is compared. It shows that the segments were
      // split at the same places.
      EXPECT_EQ(TrackHeaderToText(copy, sel, t).trk_pnt_num, TrackHeaderToText(source, sel, t).trk_pnt_num);
      for (std::int32_t p = 1; p <= source.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
        const TrackPointText a = TrackPointToText(source, sel, t, p);
        const TrackPointText b = TrackPointToText(copy, sel, t, p);
        ExpectNearText(a.lat, b.lat, tol, "track lat");
        ExpectNearText(a.lon, b.lon, tol, "track lon");
        EXPECT_EQ(b.time, a.time);
        // The flag matters beyond its own value, since the TP lines have no header line and a set
        // flag is what opens a segment on import.
        EXPECT_EQ(b.new_trk, a.new_trk);
      }
    }
  }
}

}  // namespace
}  // namespace tess::formats
