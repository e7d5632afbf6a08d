// The WPT+ file that an MPS script becomes is the one the file reader of the
// import command loads: waypoints, routes and tracks arrive whole.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "data/internal_data.h"
#include "formats/data_file.h"
#include "proatlas/convert_mps.h"
#include "script_test_util.h"
#include "text/codec.h"

namespace {

using namespace tess;
using proatlas_test::FixedNow;
using proatlas_test::TempFolder;

// ReadDataFile needs an import window to report to; the empty overrides let the test run without
// one on screen.
class QuietWindow : public formats::ImportWindow {
 public:
  void SetStatus(const std::string&) override {}
  void SetDeviceLine(const std::string&) override {}
  void SelectProtocols() override {}
};

// Text goes to a script, back to WPT text, then through the import reader. ASSERT guards the file
// steps, since later checks mean nothing once a conversion has failed.
TEST(ImportPath, ScriptToWptToInternalData) {
  TempFolder folder;
  const std::string wpt =
      "Datum,Tokyo mean,Bessel 1841,739.845,0.10037483,-128,481,664\r\n"
      "WP,DMS,HOME,35.401234,139.453012,05/20/2002,09:15:00,\"駅前, 北口\"\r\n"
      "RN,1,R1\r\n"
      "RP,DMS,A001,35.300000,139.300000,07/20/2002,10:00:00,\r\n"
      "RP,DMS,A002,35.310000,139.310000,07/20/2002,10:00:00,\r\n"
      "RP,DMS,A003,35.320000,139.320000,07/20/2002,10:00:00,\r\n"
      "TP,DMS,35.000000,139.000000,07/20/2002,10:00:00,1\r\n"
      "TP,DMS,35.001000,139.000000,07/20/2002,10:05:00,0\r\n"
      "TP,DMS,35.002000,139.000000,07/20/2002,10:10:00,1\r\n"
      "TP,DMS,35.003000,139.000000,07/20/2002,10:15:00,0\r\n";
  const std::string source = folder.File("Temp.txt");
  const std::string script = folder.File("Temp.mps");
  // Binary mode keeps the CR LF pairs as written. The temporary stream closes at the end of this
  // statement, so the file is complete before ConvertMps opens it.
  std::ofstream(source, std::ios::binary) << text::ToCp932String(wpt);
  ASSERT_EQ(proatlas::ConvertMps(source, script, "MPS", "0", "", "", "1", "-2", FixedNow()), script);
  // The result replaces Temp.txt, so the reader below loads the generated text and not the
  // handwritten one.
  ASSERT_EQ(proatlas::ConvertMps(script, source, "WPT", "0", "", "", "1", "-2", FixedNow()), source);

  InternalData data;
  formats::ImportState state;
  formats::ReadContext context{data, state, 9};
  QuietWindow window;
  ASSERT_EQ(formats::ReadDataFile(context, window, source), formats::ReadResult::Read);
  EXPECT_EQ(data.WaypointCount, 1);
  // Records count from 1, here and in the route and track indexes.
  EXPECT_EQ(data.wptD108[1].ident, "HOME");
  EXPECT_EQ(data.wptD108[1].cmnt, "駅前, 北口");  // the comma comes back, nothing cut
  EXPECT_EQ(data.RouteIndex.RouteCount, 1);
  EXPECT_EQ(data.RouteIndex.PointCount[1], 3);
  // The start flags 1, 0, 1, 0 cut the four TP lines into two segments of two points.
  EXPECT_EQ(data.TrackIndex.SegmentCount, 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[1], 2);
  EXPECT_EQ(data.TrackIndex.SegmentPoints[2], 2);
}

}  // namespace
