// Shared pieces of the format tests: receiver profiles, name tables, a window
// that records what the file reader asks of it, and a store of sample records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "formats/gpx_writer.h"
#include "formats/import_window.h"
#include "formats/record_text.h"
#include "formats/standard_columns.h"
#include "formats/standard_reader.h"
#include "formats/standard_writer.h"
#include "formats/wptplus_writer.h"
#include "support/cleared_store.h"

namespace tess::formats::testing_support {

struct Profile {
  const char* name;
  ProtocolSelection selection;
};

inline ProtocolSelection Selection(const char* wpt, const char* rteHdr, const char* link, const char* trk,
                                   const char* trkHdr) {
  ProtocolSelection s;
  s.WaypointType = ParseLayout(wpt);
  s.RouteHeaderType = ParseLayout(rteHdr);
  s.RouteLinkType = ParseLayout(link);
  s.TrackPointType = ParseLayout(trk);
  s.TrackHeaderType = ParseLayout(trkHdr);
  return s;
}

// One receiver per waypoint layout, covering both route headers, with and
// without links, both track point layouts, with and without track headers.
inline std::vector<Profile> Profiles() {
  return {
      {"GPS 12 (D103)", Selection("D103", "D201", "", "D300", "")},
      {"GPS III (D104)", Selection("D104", "D201", "", "D301", "")},
      {"GPS 12CX (D107)", Selection("D107", "D201", "", "D300", "")},
      {"eTrex (D108)", Selection("D108", "D202", "D210", "D301", "D310")},
  };
}

inline ProtocolSelection Etrex() { return Selection("D108", "D202", "D210", "D301", "D310"); }

// Name tables with a few entries, as SelectProtocols would build them.
struct Names {
  std::vector<std::string> symbols = std::vector<std::string>(18001);
  std::vector<std::string> displays = std::vector<std::string>(16);
  Names() {
    symbols[18] = "Waypoint dot";
    symbols[8] = "House";
    displays[0] = "Display symbol with waypoint name";
    displays[1] = "Display symbol by itself";
  }
};

class RecordingWindow : public ImportWindow {
 public:
  void SetStatus(const std::string& text) override { statuses.push_back(text); }
  void SetDeviceLine(const std::string& text) override { deviceLine = text; }
  void SelectProtocols() override { selectedWith.push_back(deviceLine); }

  std::vector<std::string> statuses;
  std::string deviceLine = "GPSInfo";
  std::vector<std::string> selectedWith;  // the device line at each SelectProtocols
};

// A window that does nothing, for the benchmark-sized runs.
class QuietWindow : public ImportWindow {
 public:
  void SetStatus(const std::string&) override {}
  void SetDeviceLine(const std::string&) override {}
  void SelectProtocols() override {}
};

// A D108-rich waypoint text; every layout keeps what it can of it.
inline WaypointText SampleWaypoint(int i) {
  WaypointText w;
  w[wpt::ident] = i % 3 == 0 ? "東京" + std::to_string(i) : "WP" + std::to_string(i);
  w[wpt::idents] = w[wpt::ident];
  w[wpt::lat] = std::to_string(35.0 + i * 0.001237);
  w[wpt::lon] = std::to_string(139.0 + i * 0.000731);
  w[wpt::cmnt] = i % 4 == 0 ? "" : "コメント " + std::to_string(i);
  w[wpt::comment] = w[wpt::cmnt];
  w[wpt::smbl] = i % 2 ? "8" : "18";
  w[wpt::dspl] = std::to_string(i % 3);
  w[wpt::dst] = "0";
  w[wpt::color] = std::to_string(i % 16);
  w[wpt::attr] = "96";
  w[wpt::alt] = i % 5 == 0 ? "1E+25" : std::to_string(100 + i);
  w[wpt::state] = "JP";
  w[wpt::cc] = "JA";
  w[wpt::city] = "新宿";
  return w;
}

struct SampleSizes {
  int waypoints = 5;
  int routes = 2;
  int routePoints = 3;
  int segments = 2;
  int segmentPoints = 4;
};

// Fills data with sample records through the record-text stores.
inline void StoreSamples(InternalData& data, const SampleSizes& n) {
  for (int i = 1; i <= n.waypoints; ++i) TextToWaypoint(data, SampleWaypoint(i), kAppend);
  for (int r = 1; r <= n.routes; ++r) {
    RouteHeaderText h{std::to_string(r), "ルート" + std::to_string(r), std::to_string(n.routePoints)};
    const std::int32_t route = TextToRouteHeader(data, h, kAppend);
    for (std::int32_t p = 1; p <= n.routePoints; ++p) {
      RoutePointText rp;
      rp.link_class = "3";
      for (std::size_t k = 0; k < 18; ++k) rp.link_subclass[k] = k < 6 ? "0" : "255";
      rp.link_ident = "";
      rp.waypoint = SampleWaypoint(100 * r + p);
      std::int32_t point = p;
      TextToRoutePoint(data, rp, route, point);
    }
  }
  for (int t = 1; t <= n.segments; ++t) {
    TrackHeaderText th{"True", "3", "TRACK " + std::to_string(t), std::to_string(n.segmentPoints)};
    const std::int32_t segment = TextToTrackHeader(data, th, kAppend);
    for (std::int32_t p = 1; p <= n.segmentPoints; ++p) {
      TrackPointText tp;
      tp.lat = std::to_string(35.6 + p * 0.00113 + t * 0.01);
      tp.lon = std::to_string(139.7 + p * 0.00071);
      tp.time = std::to_string(500000000 + 3600 * t + 17 * p);
      tp.new_trk = p == 1 ? "True" : "False";
      tp.alt = std::to_string(10 + p);
      tp.dpth = "1E+25";
      std::int32_t point = p;
      TextToTrackPoint(data, tp, segment, point);
    }
  }
}

// Every table and count of data as one text, to tell whether a read changed anything.
inline std::size_t Fingerprint(const InternalData& d) {
  std::string s;
  s.reserve(8 << 20);
  auto num = [&s](double v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); };
  auto sub = [&s](const Subclass& c) { s.append(c.begin(), c.end()); };
  for (const auto& w : d.wptD103) s += w.ident + w.cmnt, num(w.lat), num(w.lon), num(w.smbl), num(w.dspl);
  for (const auto& w : d.wptD104) s += w.ident + w.cmnt, num(w.lat), num(w.lon), num(w.dst), num(w.smbl), num(w.dspl);
  for (const auto& w : d.wptD107) s += w.ident + w.cmnt, num(w.lat), num(w.lon), num(w.dst), num(w.color);
  for (const auto& w : d.wptD108) {
    s += w.ident + w.cmnt + w.state + w.cc + w.facility + w.city + w.addr + w.cross_road;
    num(w.lat), num(w.lon), num(w.alt), num(w.dpth), num(w.dist), num(w.smbl), num(w.color), num(w.dspl),
        num(w.attr), num(w.wpt_class), sub(w.subclass);
  }
  for (const auto& r : d.rteD201) s += r.cmnt, num(r.nmbr);
  for (const auto& r : d.rteD202) s += r.rte_ident + ",";
  for (const auto& l : d.links) s += l.ident, num(l.link_class), sub(l.subclass);
  for (const auto& t : d.trkD300) num(t.lat), num(t.lon), num(t.time), num(t.new_trk);
  for (const auto& t : d.trkD301) num(t.lat), num(t.lon), num(t.time), num(t.alt), num(t.dpth), num(t.new_trk);
  for (const auto& h : d.trkHdr) s += h.trk_ident, num(h.dspl), num(h.color);
  num(d.WaypointCount), num(d.WaypointUploadCount);
  for (const auto* i : {&d.RouteIndex, &d.RouteUploadIndex}) {
    num(i->RecordCount), num(i->RouteCount);
    for (auto c : i->PointCount) num(c);
  }
  for (const auto* i : {&d.TrackIndex, &d.TrackUploadIndex}) {
    num(i->RecordCount), num(i->SegmentCount);
    for (auto c : i->SegmentPoints) num(c);
    for (auto c : i->SegmentStart) num(c);
  }
  return std::hash<std::string>{}(s);
}

// InternalData as the program starts it: every table and index cleared.
inline InternalData ClearedData(const ProtocolSelection& sel) {
  InternalData d;
  support::ClearAll(d, sel);
  return d;
}

// The record loop of an export: every waypoint, every route with its points,
// every segment with its points, each line ended by CR LF.
template <typename Writer>
std::string RecordLines(const WriteContext& c, Writer write) {
  std::string body;
  for (std::int32_t i = 1; i <= c.data.WaypointCount; ++i) body += write("WPT", i, 0) + "\r\n";
  for (std::int32_t r = 1; r <= c.data.RouteIndex.RouteCount; ++r) {
    body += write("RTH", r, 0) + "\r\n";
    for (std::int32_t p = 1; p <= c.data.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
      body += write("RTP", r, p) + "\r\n";
    }
  }
  for (std::int32_t t = 1; t <= c.data.TrackIndex.SegmentCount; ++t) {
    const std::string header = write("TRH", t, 0);
    if (!header.empty()) body += header + "\r\n";
    for (std::int32_t p = 1; p <= c.data.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
      body += write("TRP", t, p) + "\r\n";
    }
  }
  return body;
}

// A standard export of everything, with the header block.
inline std::string StandardExport(const WriteContext& c, const std::string& notation, const std::string& datum) {
  const std::string body = RecordLines(c, [&](const char* tag, std::int32_t i1, std::int32_t i2) {
    return FormatStandardRecord(c, tag, i1, i2, notation, datum);
  });
  std::string header = "Tessaloran\tVer. 1.0.0\r\n5\t130\teTrex Summit Software Version 2.50\r\n";
  for (const char* tag : {"WPT", "RTH", "RTP", "TRH", "TRP"}) header += StandardHeaderLine(tag) + "\r\n";
  return header + body;
}

inline std::string WptPlusExport(const WriteContext& c, const std::string& notation, const std::string& datum,
                                 const DateTime& now) {
  const std::string body = RecordLines(c, [&](const char* tag, std::int32_t i1, std::int32_t i2) {
    return FormatWptPlusRecord(c, tag, i1, i2, notation, datum, now);
  });
  return WptPlusDatumLine(datum) + "\r\n" + body;
}

// A GPX export of everything, through the record loop of an export.
inline std::string GpxExport(const WriteContext& c) {
  GpxWriter gpx(c);
  RecordLines(c, [&](const char* tag, std::int32_t i1, std::int32_t i2) {
    gpx.Add(tag, i1, i2);
    return std::string();
  });
  return gpx.Text();
}

// Every record InternalData shows in the current layouts, as text: a table of
// lines that tells which record differs.
inline std::vector<std::string> ShownRecords(const InternalData& d, const ProtocolSelection& sel) {
  std::vector<std::string> out;
  auto join = [](std::string tag, const auto& fields) {
    for (const std::string& f : fields) tag += "|" + f;
    return tag;
  };
  out.push_back("counts|" + std::to_string(d.WaypointCount) + "|" + std::to_string(d.RouteIndex.RouteCount) + "|" +
                std::to_string(d.TrackIndex.SegmentCount));
  for (std::int32_t i = 1; i <= d.WaypointCount; ++i) out.push_back(join("WPT", WaypointToText(d, sel, i).fields));
  for (std::int32_t r = 1; r <= d.RouteIndex.RouteCount; ++r) {
    const RouteHeaderText h = RouteHeaderToText(d, sel, r);
    out.push_back(join("RTH", std::vector<std::string>{h.nmbr, h.cmnt, h.rte_wpt_num}));
    for (std::int32_t p = 1; p <= d.RouteIndex.PointCount[static_cast<std::size_t>(r)]; ++p) {
      const RoutePointText rp = RoutePointToText(d, sel, r, p);
      std::vector<std::string> link{rp.link_class, rp.link_ident};
      link.insert(link.end(), rp.link_subclass.begin(), rp.link_subclass.end());
      out.push_back(join(join("RTP", link), rp.waypoint.fields));
    }
  }
  for (std::int32_t t = 1; t <= d.TrackIndex.SegmentCount; ++t) {
    const TrackHeaderText h = TrackHeaderToText(d, sel, t);
    out.push_back(join("TRH", std::vector<std::string>{h.dspl, h.color, h.trk_ident, h.trk_pnt_num}));
    for (std::int32_t p = 1; p <= d.TrackIndex.SegmentPoints[static_cast<std::size_t>(t)]; ++p) {
      const TrackPointText tp = TrackPointToText(d, sel, t, p);
      out.push_back(join("TRP", std::vector<std::string>{tp.lat, tp.lon, tp.time, tp.new_trk, tp.alt, tp.dpth}));
    }
  }
  return out;
}

// A path in the test's temporary folder, removed when the object goes.
class TempFile {
 public:
  explicit TempFile(const std::string& name)
      : path_(std::filesystem::temp_directory_path() / ("tess_formats_" + std::to_string(::getpid()) + "_" + name)) {}
  ~TempFile() { std::filesystem::remove(path_); }
  std::string path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

// A cleared eTrex store with name tables, and the contexts that write and read
// its records at UTC+9.
class EtrexStore : public ::testing::Test {
 protected:
  ProtocolSelection sel = Etrex();
  InternalData data = ClearedData(sel);
  Names names;
  ImportState state;
  WriteContext out{data, sel, names.symbols, names.displays, 9};
  ReadContext in{data, state, 9};
};

}  // namespace tess::formats::testing_support
