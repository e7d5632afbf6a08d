// What one window exports, a fresh window imports back: positions in every
// hemisphere, in every format, notation and datum, through real CP932 files.
#include <cmath>

#include "app/program.h"
#include "harness.h"
#include "text/codec.h"

namespace tess::app::testing {
namespace {

const char* const kFormats[] = {"標準", "WPT+", "MPS"};
const char* const kEndings[] = {".tsl", ".txt", ".mps"};
const char* const kNotations[] = {"D", "DMS", "MPS"};
const char* const kDatums[] = {"Tokyo", "WGS84"};

// Loads text (WPT+ or standard, program text) through a file of that name.
void Load(Harness& h, const std::string& name, const std::string& text) {
  WriteBytes(h.files / name, text::ToCp932String(text));
  h.m().ImportFile((h.files / name).string());
}

// The export text of every kind of h in a format, notation and datum.
std::string Export(Harness& h, int format, int notation, int datum) {
  for (int k = 0; k < kKinds; ++k) h.m().SetDoCheck(k, CheckState::Checked);
  h.m().SelectOutputType(format);
  h.m().SelectDegreeType(notation);
  h.m().SelectDatum(datum);
  return h.m().BuildExportText("");
}

// Sydney, Honolulu, Buenos Aires, just south and west of 0,0, and whole and
// half degrees south and west, as waypoints, route points and track points.
const char kSouthAndWest[] =
    "Datum,WGS84,WGS84,0,0,0,0,0\r\n"
    "WP,D,SYDNEY,-33.856784,151.215297,07/18/2002,09:05:03,opera\r\n"
    "WP,D,HONOLU,21.306944,-157.858333,07/18/2002,09:05:03,pier\r\n"
    "WP,D,BAIRES,-34.603722,-58.381592,07/18/2002,09:05:03,obelisk\r\n"
    "WP,D,NEARLY,-0.5,-0.0001,07/18/2002,09:05:03,zero\r\n"
    "WP,D,WHOLE,-36,-140,07/18/2002,09:05:03,whole\r\n"
    "RN,1,TRIP\r\n"
    "RP,D,R1,-35.5,-58.5,07/18/2002,09:05:03,a\r\n"
    "RP,D,R2,-12.75,-77.0425,07/18/2002,09:05:03,b\r\n"
    "TP,D,-35.5,-58.5,12/31/2001,12:00:00,1\r\n"
    "TP,D,-33.999999,-70.000001,12/31/2001,12:00:10,0\r\n";

struct Position {
  double lat, lon;
};

std::vector<Position> Positions(const InternalData& d) {
  std::vector<Position> all;
  for (std::int32_t i = 1; i <= d.WaypointCount; ++i) all.push_back({d.wptD108[i].lat, d.wptD108[i].lon});
  for (std::int32_t p = 1; p <= d.RouteIndex.PointCount[1]; ++p) {
    const auto& w = d.wptD108[static_cast<std::size_t>(RouteSlot(1, p))];
    all.push_back({w.lat, w.lon});
  }
  for (std::int32_t p = 0; p < d.TrackIndex.SegmentPoints[1]; ++p) {
    const auto& t = d.trkD301[static_cast<std::size_t>(d.TrackIndex.SegmentStart[1] + p)];
    all.push_back({t.lat, t.lon});
  }
  return all;
}

TEST(TextRoundTrip, PositionsInEveryHemisphereReadBackWhereTheyWereWritten) {
  Harness source;
  Load(source, "south.txt", kSouthAndWest);
  const std::vector<Position> written = Positions(source.m().program().data);
  ASSERT_EQ(written.size(), 9u);
  for (int format = 0; format < 3; ++format) {
    for (int notation = 0; notation < 3; ++notation) {
      for (int datum = 0; datum < 2; ++datum) {
        if (format == 2 && datum == 1) continue;  // MPS is always on Tokyo
        const std::string legend = std::string(kFormats[format]) + " " + kNotations[notation] + " " + kDatums[datum];
        Harness copy;
        Load(copy, std::string("copy") + kEndings[format], Export(source, format, notation, datum));
        const std::vector<Position> read = Positions(copy.m().program().data);
        ASSERT_EQ(read.size(), written.size()) << legend;
        // Tenths of a second in MPS, hundredths in DMS; the two Tokyo shifts
        // are not exact inverses, and drift apart to about a metre far from Japan.
        const bool tenths = format == 2 || notation == 2;
        const double tolerance = (tenths ? 0.05 : 0.005) / 3600 + (datum == 0 ? 1.5e-5 : 1e-12);
        for (std::size_t i = 0; i < written.size(); ++i) {
          EXPECT_NEAR(read[i].lat, written[i].lat, tolerance) << legend << " point " << i;
          EXPECT_NEAR(read[i].lon, written[i].lon, tolerance) << legend << " point " << i;
        }
      }
    }
  }
}

// Texts that earlier versions wrote for points south and west, read to the
// positions they were written from.
TEST(TextRoundTrip, SouthernTextsOfEarlierVersionsReadAsWritten) {
  struct Case {
    const char* legend;
    const char* name;
    std::string text;
  } cases[] = {
      {"standard, DMS", "old.tsl", "WPT\tDMS\tWGS84\t=\"A\"\t-36.300000\t-59.300000"},
      {"standard, MPS", "old.tsl", "WPT\tMPS\tWGS84\t=\"A\"\t-36/30/00.0\t-59/30/00.0"},
      {"standard, D", "old.tsl", "WPT\tD\tWGS84\t=\"A\"\t-35.5\t-58.5"},
      {"WPT+, DMS", "old.txt", "Datum,WGS84,WGS84,0,0,0,0,0\r\nWP,DMS,A,-36.300000,-59.300000,,,"},
  };
  for (const auto& c : cases) {
    Harness h;
    Load(h, c.name, c.text + "\r\n");
    const auto& w = h.m().program().data.wptD108[1];
    EXPECT_NEAR(w.lat, -35.5, 1e-9) << c.legend;
    EXPECT_NEAR(w.lon, -58.5, 1e-9) << c.legend;
  }
}

// Identifiers come back from an MPS script as long as the layout holds them:
// whole on an eTrex, which keeps identifiers of any length.
TEST(TextRoundTrip, MpsIdentifiersComeBackWhole) {
  const std::vector<std::string> idents = {"TOKYOTOWER", "東京タワー展望台", "AB", "MY HOME 2"};
  std::string text = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  for (const std::string& ident : idents) text += "WP,D," + ident + ",35.5,139.5,,,\r\n";
  Harness source;
  Load(source, "etrex.tsl", "Tessaloran\tVer. 1.0.0\r\n1\t130\teTrex Legend\r\n");  // the device line
  Load(source, "idents.txt", text);
  ASSERT_EQ(source.m().program().data.wptD108[1].ident, "TOKYOTOWER");
  Harness copy;
  Load(copy, "copy.mps", Export(source, 2, 1, 0));
  const InternalData& d = copy.m().program().data;
  ASSERT_EQ(d.WaypointCount, static_cast<std::int32_t>(idents.size()));
  for (std::size_t i = 0; i < idents.size(); ++i) EXPECT_EQ(d.wptD108[i + 1].ident, idents[i]);
  // The six-character layouts keep what they can hold.
  EXPECT_EQ(d.wptD104[1].ident, "TOKYOT");
}

// Names and comments holding the separators and quotes of the formats read
// back unchanged in each of them (an eTrex keeps the case of identifiers and
// stores comments in capitals).
TEST(TextRoundTrip, SeparatorsQuotesAndEqualsSignsSurviveEveryFormat) {
  const std::vector<std::string> texts = {"a,b\"c", "x=y", "tab\there", "\"quoted\"", "=start", "end=", "=\"q\"",
                                          "東京,タワー"};
  std::string points = "Datum,WGS84,WGS84,0,0,0,0,0\r\n";
  for (const std::string& t : texts) {
    std::string field = "\"";
    for (char c : t) field += c == '"' ? std::string("\"\"") : std::string(1, c);
    field += "\"";
    points += "WP,D," + field + ",35.5,139.5,,," + field + "\r\n";
  }
  points += "RN,1,\"to, \"\"fro\"\"=\"\r\nRP,D,A,35,139,,,\r\nRP,D,B,35.1,139,,,\r\n";
  Harness source;
  Load(source, "etrex.tsl", "Tessaloran\tVer. 1.0.0\r\n1\t130\teTrex Legend\r\n");
  Load(source, "texts.txt", points);
  const InternalData& s = source.m().program().data;
  ASSERT_EQ(s.WaypointCount, static_cast<std::int32_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) ASSERT_EQ(s.wptD108[i + 1].ident, texts[i]);
  ASSERT_EQ(s.rteD202[1].rte_ident, "TO, \"FRO\"=");
  for (int format = 0; format < 3; ++format) {
    Harness copy;
    Load(copy, std::string("copy") + kEndings[format], Export(source, format, 1, 0));
    const InternalData& d = copy.m().program().data;
    ASSERT_EQ(d.WaypointCount, s.WaypointCount) << kFormats[format];
    for (std::int32_t i = 1; i <= s.WaypointCount; ++i) {
      EXPECT_EQ(d.wptD108[i].ident, s.wptD108[i].ident) << kFormats[format];
      EXPECT_EQ(d.wptD108[i].cmnt, s.wptD108[i].cmnt) << kFormats[format];
    }
    ASSERT_EQ(d.RouteIndex.RouteCount, 1) << kFormats[format];
    EXPECT_EQ(d.rteD202[1].rte_ident, s.rteD202[1].rte_ident) << kFormats[format];
  }
}

// The MPS export is the script as its file reads back. A byte that did not
// decode stands for itself in the script; before a double quote, which the
// script writes full-width, it pairs with that quote's first byte when the
// file is read, and the text is the file's, not the one the script was made of.
TEST(TextRoundTrip, MpsExportIsTheScriptAsItsFileReads) {
  const struct {
    const char* legend;
    std::string comment;  // CP932 bytes, quoted for WPT+
    std::string info;     // the script's info value, program text
  } cases[] = {
      {"plain", "\"\x93\x8C\x8B\x9E \"\"Q\"\"\"", "東京 \xEF\xBC\x82Q\xEF\xBC\x82"},
      {"undecoded byte before a quote", "\"A\x81\"\"B\"", "A" + [] {
         std::string raw;
         text::AppendRawCp932(raw, 0x81FA);
         return raw;
       }() + "WB"},
  };
  for (const auto& c : cases) {
    Harness h;
    WriteBytes(h.files / "odd.txt",
               "Datum,WGS84,WGS84,0,0,0,0,0\r\nWP,D,ODD,35.5,139.5,07/18/2002,09:05:03," + c.comment + "\r\n");
    h.m().ImportFile((h.files / "odd.txt").string());
    ASSERT_EQ(h.m().program().data.WaypointCount, 1) << c.legend;
    const std::string script = Export(h, 2, 1, 0);
    EXPECT_NE(script.find("info=\"" + c.info + "\";"), std::string::npos) << c.legend << "\n" << script;
  }
}

}  // namespace
}  // namespace tess::app::testing
