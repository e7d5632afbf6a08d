// WPT+ text to an MPS script: waypoints become points, routes a line and a
// point per route point, track logs a line and the points the step selects.
#include <cstdio>
#include <array>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "proatlas/convert_mps.h"
#include "proatlas/crtd.h"
#include "proatlas/mps_degrees.h"
#include "proatlas/mps_writer.h"
#include "proatlas/text_pieces.h"
#include "proatlas/track_text.h"
#include "proatlas/wpt_command.h"
#include "text/calendar.h"
#include "text/chars.h"
#include "text/codec.h"
#include "text/cp932_file.h"
#include "text/number_text.h"
#include "work/ordered_work.h"

namespace tess::proatlas {
namespace {

struct Group {
  std::string_view gid, gname, textrgb, linergb, areargb, bodrrgb, textstyle, pointstyle, iconsize,
      linewidth, bodrwidth;
};

// The seven groups every object refers to by gid.
constexpr Group kGroups[] = {
    {"5131", "Waypoint", "0,255,0", "0,0,255", "0,0,255", "0,0,255", "frame#2", "mark#13024", "16", "1", "1"},
    {"5132", "Route", "255,0,0", "255,0,0", "0,0,255", "0,0,255", "frame#2", "none", "32", "2", "2"},
    {"5133", "RoutePoint", "255,0,0", "0,0,255", "0,0,255", "0,0,255", "plain", "mark#93050", "16", "1", "1"},
    {"5133.1", "RoutePointOrigin", "255,0,0", "0,0,255", "0,0,255", "0,0,255", "plain", "mark#14010", "16", "1", "1"},
    {"5133.2", "RoutePointDestination", "255,0,0", "0,0,255", "0,0,255", "0,0,255", "plain", "mark#14131", "16", "1", "1"},
    {"5134", "TrackLog", "0,0,255", "0,0,255", "0,0,255", "0,0,255", "frame#2", "none", "32", "2", "2"},
    {"5135", "TrackPoint", "0,0,255", "0,0,255", "0,0,255", "0,0,255", "plain", "mark#92000", "16", "1", "1"},
};

constexpr std::string_view kGidWaypoint = "5131";
constexpr std::string_view kGidRoute = "5132";
constexpr std::string_view kGidRoutePoint = "5133";
constexpr std::string_view kGidRouteOrigin = "5133.1";
constexpr std::string_view kGidRouteDestination = "5133.2";
constexpr std::string_view kGidTrack = "5134";
constexpr std::string_view kGidTrackPoint = "5135";

// Step values that write no track points, and the ones that put the start
// stamp into the line's label (-1) or info (-2 .. -4).
bool StepWritesPoints(long step) { return step != -1 && step != -2 && step != -4; }

// Identifiers fill at least six characters in labels; longer ones are kept whole.
void AppendPad6(std::string& out, std::string_view ident) {
  out += ident;
  for (std::size_t n = text::CharCount(ident); n < 6; ++n) out += ' ';
}

// The pair in MPS notation appended to out.
void AppendMpsPair(std::string& out, std::string_view lat, std::string_view lon, std::string_view notation) {
  AppendMpsDegrees(out, lat, notation);
  out += ',';
  AppendMpsDegrees(out, lon, notation);
}

std::string Number(long n) { return std::to_string(n); }

// A script has no escapes: a double quote inside a value would end it early
// and spoil the rest of the statement, so labels and information texts taken
// from the WPT+ file carry the full-width quote instead. The text itself when
// it holds no quote, else the replaced text in scratch.
std::string_view MpsText(std::string_view text, std::string& scratch) {
  std::size_t at = text.find('"');
  if (at == std::string_view::npos) return text;
  scratch.clear();
  std::size_t from = 0;
  for (; at != std::string_view::npos; at = text.find('"', from)) {
    scratch += text.substr(from, at - from);
    scratch += "\xEF\xBC\x82";  // U+FF02 FULLWIDTH QUOTATION MARK
    from = at + 1;
  }
  scratch += text.substr(from);
  return scratch;
}

// The slots of a point or line object; the texts go through their scratch.
MpsSlotViews ObjectSlots(std::string_view oid, std::string_view gid, std::string_view pos, std::string_view str,
                         std::string_view info, std::string& strScratch, std::string& infoScratch) {
  MpsSlotViews a{};
  a[0] = oid;
  a[1] = gid;
  a[2] = pos;
  a[3] = MpsText(str, strScratch);
  a[4] = "right";
  a[7] = MpsText(info, infoScratch);
  return a;
}

class ScriptBuilder {
 public:
  explicit ScriptBuilder(const TextSink& out) : out_(out) {}

  void Write(std::string_view kind, const MpsSlotViews& values) {
    AppendMpsStatement(out_.text(), kind, values);
    out_.text() += "\r\n";
    out_.Written();
  }

  // A point or line object with the next object number.
  void Object(std::string_view kind, std::string_view gid, std::string_view pos, std::string_view str,
              std::string_view info) {
    oid_.clear();
    text::AppendInteger(oid_, ++object_count_);
    Write(kind, ObjectSlots(oid_, gid, pos, str, info, str_, info_));
  }

  // A point or line statement made with an empty object number, which gets
  // the next one: it goes between the first two quotes, those of the oid.
  void NumberedObject(std::string_view statement) {
    const std::size_t open = statement.find('"') + 1;
    std::string& out = out_.text();
    out += statement.substr(0, open);
    text::AppendInteger(out, ++object_count_);
    out += statement.substr(open);
    out += "\r\n";
    out_.Written();
  }

  long NextTrackNumber() { return ++track_count_; }

  // Hands on what is still held; at the end of the script.
  void Flush() { out_.Flush(); }

 private:
  TextPieces out_;
  std::string oid_;   // scratch of Object
  std::string str_;   // scratch of MpsText
  std::string info_;  // scratch of MpsText
  long object_count_ = 0;
  long track_count_ = 0;
};

void WriteHeader(ScriptBuilder& script, std::chrono::local_seconds now) {
  const text::DateTime today = text::DateTimeFromSeconds(now.time_since_epoch().count());
  char date[32];
  std::snprintf(date, sizeof date, "%04d/%02d/%02d", today.year, today.month, today.day);
  script.Write("hedder", {"1.0.8.0", "1.2", std::string_view(date)});
  script.Write("mapserver", {"1.0"});
  script.Write("message", {});
  script.Write("theme", {});
  for (const Group& g : kGroups) {
    script.Write("group", {g.gid, g.gname, g.textrgb, g.linergb, g.areargb, g.bodrrgb, g.textstyle, "line#0",
                           "hatch#3", g.pointstyle, "line#0", g.iconsize, g.linewidth, g.bodrwidth});
  }
}

// The texts a batch builds its statements' values in, kept for the next.
struct Scratch {
  std::string pos;
  std::string str;
  std::string info;
  std::string strQuoted;   // of MpsText
  std::string infoQuoted;  // of MpsText
};

// A waypoint's point statement with an empty object number.
void WaypointStatement(std::string& out, const WptCommand& wp, Scratch& s) {
  const std::string_view notation = text::TrimView(wp.fields[0]);
  const std::string_view comment = wp.fields[6];
  std::string_view info = text::TrimView(comment);
  if (comment.find("CRTD") != std::string::npos) info = s.info = ExtractCrtd(comment);
  s.pos.clear();
  AppendMpsPair(s.pos, text::TrimView(wp.fields[2]), text::TrimView(wp.fields[3]), notation);
  s.str = "[WP]";
  AppendPad6(s.str, wp.fields[1]);
  out.clear();
  AppendMpsStatement(out, "point", ObjectSlots("", kGidWaypoint, s.pos, s.str, info, s.strQuoted, s.infoQuoted));
}

// A route point as its point statement shows it, worked out on any thread.
struct RoutePoint {
  std::string pair;  // in MPS notation
  std::string info;  // its identifier and creation stamp
};

// Fills p, whose texts keep their room.
void RoutePointOf(const WptCommand& rp, RoutePoint& p) {
  const std::string_view notation = text::TrimView(rp.fields[0]);
  p.pair.clear();
  AppendMpsPair(p.pair, text::TrimView(rp.fields[2]), text::TrimView(rp.fields[3]), notation);
  p.info = "[RT]";
  AppendPad6(p.info, rp.fields[1]);
  p.info += ' ';
  p.info += ExtractCrtd(rp.fields[6]);
}

// "> " and the pairs joined by ",", with a lone LF after every fifth pair's
// separator (after the pair itself when it is the last), which keeps the lines
// of the map's editor short.
void LinePos(std::string& pos, std::span<const RoutePoint> points) {
  std::size_t size = 2 + points.size() + points.size() / 5;
  for (const RoutePoint& p : points) size += p.pair.size();
  pos.clear();
  pos.reserve(size);
  pos += "> ";
  for (std::size_t i = 0; i < points.size(); ++i) {
    pos += points[i].pair;
    if (i + 1 < points.size()) pos += ',';
    if ((i + 1) % 5 == 0) pos += '\n';
  }
}

struct Route {
  std::string number;
  std::string name;
  std::vector<RoutePoint> points;  // the first count are the route's; the rest keep their room
  std::size_t count = 0;
};

// The route's line and its points; nothing for a route without points.
void WriteRoute(ScriptBuilder& script, const Route& route, Scratch& s) {
  const std::span<const RoutePoint> points(route.points.data(), route.count);
  if (points.empty()) return;
  LinePos(s.pos, points);
  script.Object("line", kGidRoute, s.pos, "[RT]" + route.name,
                "RtNo:" + route.number + " RpNum:" + Number(static_cast<long>(points.size())));
  for (std::size_t i = 1; i <= points.size(); ++i) {
    const RoutePoint& p = points[i - 1];
    const std::string_view gid = i == points.size() ? kGidRouteDestination
                                 : i == 1           ? kGidRouteOrigin
                                                    : kGidRoutePoint;
    s.str = "RP:";
    text::AppendInteger(s.str, static_cast<long>(i));
    script.Object("point", gid, p.pair, s.str, p.info);
  }
}

// What a track keeps of a point: its pair lies in the track's pos text, so
// a long track holds each pair once and no more than the statistics need.
struct TrackPoint {
  std::size_t pairAt = 0;  // in Track::pos
  std::size_t pairSize = 0;
  std::array<char, 8> time{};  // hh:mm:ss, moved by the UTC offset
  double hours = 0;  // since the track's first point
  double km = 0;
};

// One track at a time; the next reuses its room.
struct Track {
  std::size_t count = 0;
  TrackPoint last;                 // the point added last
  std::vector<TrackPoint> points;  // every point, kept only when the step writes them
  std::string pos = "> ";          // the line's pos value, without the break after a last fifth pair
  std::string date;                // of the first point, moved by the UTC offset
  std::string time;
  TrackFix fix;  // of the last point, for the next leg

  void Clear() {
    count = 0;
    last = {};
    points.clear();
    pos = "> ";
  }
};

// One track point as read from its command: its date and time moved by the
// UTC offset, its pair in MPS notation and its fix for the leg statistics.
struct ReadTrackPoint {
  DateAndTime shifted;
  std::string pair;
  TrackFix fix;
};

// Adds a point, its pair and the separators before it as LinePos writes them.
// leg, when given, is the leg from the track's last point.
void AddTrackPoint(Track& track, const ReadTrackPoint& point, const LegStats* from_last, bool keepPoint) {
  TrackPoint p;
  if (track.count == 0) {
    track.date = point.shifted.date;
    track.time = point.shifted.time;
  } else {
    const LegStats leg = from_last != nullptr ? *from_last : LegBetween(track.fix, point.fix);
    p.hours = track.last.hours + leg.hours;
    p.km = track.last.km + leg.km;
    track.pos += ',';
    if (track.count % 5 == 0) track.pos += '\n';
  }
  p.pairAt = track.pos.size();
  p.pairSize = point.pair.size();
  track.pos += point.pair;
  point.shifted.time.copy(p.time.data(), p.time.size());
  track.fix = point.fix;
  track.last = p;
  ++track.count;
  if (keepPoint) track.points.push_back(p);
}

std::string_view PairOf(const Track& track, const TrackPoint& p) {
  return std::string_view(track.pos).substr(p.pairAt, p.pairSize);
}

std::string_view TimeOf(const TrackPoint& p) { return std::string_view(p.time.data(), p.time.size()); }

// The speed of km in hours: "0" for no time.
void AppendSpeed(std::string& out, double km, double hours) {
  if (hours == 0) {
    out += '0';
  } else {
    AppendRateText(out, km / hours);
  }
}

// The track's line; its pos text gets the break after a last fifth pair.
void WriteTrackLine(ScriptBuilder& script, Track& track, long step) {
  const long n = script.NextTrackNumber();
  const TrackPoint& last = track.last;
  const std::string number = "#" + Number(n);
  const std::string start = " Start[" + track.date + " " + track.time + "]";
  std::string summary = " Total:" + Number(static_cast<long>(track.count)) + "tps ";
  AppendElapsedText(summary, last.hours);
  summary += ' ';
  AppendKmText(summary, last.km);
  summary += "km ";
  AppendSpeed(summary, last.km, last.hours);
  summary += "km/hr";
  if (track.count % 5 == 0) track.pos += '\n';
  std::string str;
  std::string info;
  if (step == -1) {
    str = "[TR]" + number + start;
    info = number + summary;
  } else if (step == -2 || step == -3 || step == -4) {
    str = "[TR]" + number;
    info = number + start + summary;
  } else {
    str = "[TR]" + number + " " + track.date;
    info = number + summary;
  }
  script.Object("line", kGidTrack, track.pos, str, info);
}

void WriteTrackPoints(ScriptBuilder& script, const Track& track, long step, Scratch& s) {
  if (!StepWritesPoints(step)) return;
  const std::size_t count = track.count;
  const std::size_t every = static_cast<std::size_t>(step < 0 ? -step : step);
  std::size_t previous = 1;
  for (std::size_t j = 1; j <= count; ++j) {
    if (!(j == 1 || j == count || (every != 0 && j % every == 0))) continue;
    const TrackPoint& p = track.points[j - 1];
    s.str.clear();
    if (j == 1) {
      s.str = "Start";
    } else if (j == count) {
      s.str = "End";
    } else {
      text::AppendInteger(s.str, static_cast<long>(j));
    }
    std::string& info = s.info;
    info = "[";
    info += s.str;
    info += '/';
    text::AppendInteger(info, static_cast<long>(count));
    info += ']';
    info += TimeOf(p);
    info += " Intv. ";
    if (j == 1) {
      info += " km ";
      AppendRateText(info, 0);
      info += "km/hr";
    } else {
      const double dt = p.hours - track.points[previous - 1].hours;
      const double dd = p.km - track.points[previous - 1].km;
      AppendElapsedText(info, dt);
      info += ' ';
      AppendKmText(info, dd);
      info += "km ";
      AppendSpeed(info, dd, dt);
      info += "km/hr";
    }
    script.Object("point", kGidTrackPoint, PairOf(track, p), s.str, info);
    previous = j;
  }
}

void WriteTrack(ScriptBuilder& script, Track& track, long step, Scratch& s) {
  if (track.count == 0) return;
  if (track.count > 1) WriteTrackLine(script, track, step);
  WriteTrackPoints(script, track, step, s);
}

// The time that when's date and time texts read back as: when itself, unless
// its year lies outside what the four digits of the date can hold.
std::chrono::local_seconds AsWritten(std::chrono::local_seconds when, const DateAndTime& written) {
  constexpr std::int64_t first = text::DaysFromCivil(1, 1, 1) * text::kSecondsPerDay;
  constexpr std::int64_t past = text::DaysFromCivil(10000, 1, 1) * text::kSecondsPerDay;
  const std::int64_t s = when.time_since_epoch().count();
  return s >= first && s < past ? when : ReadMonthDayYear(written.date, written.time);
}

// Fills point, whose texts keep their room.
void TrackPointOf(const WptCommand& tp, long utcOffset, TrackTimes& times, ReadTrackPoint& point) {
  const std::string_view notation = text::TrimView(tp.fields[0]);
  const auto when =
      times.Read(text::TrimView(tp.fields[3]), text::TrimView(tp.fields[4])) + std::chrono::hours{utcOffset};
  const std::string_view lat = text::TrimView(tp.fields[1]);
  const std::string_view lon = text::TrimView(tp.fields[2]);
  times.Format(when, point.shifted);
  point.pair.clear();
  AppendMpsPair(point.pair, lat, lon, notation);
  point.fix = {AsWritten(when, point.shifted), DecimalDegrees(lat, notation), DecimalDegrees(lon, notation)};
}

// What a command gives the script, worked out on any thread; which parts are
// set depends on the command's word.
struct Converted {
  WptWord kind = WptWord::Other;
  std::string statement;  // WP: its statement, with an empty object number
  RoutePoint routePoint;  // RP
  std::string routeNumber;  // RN
  std::string routeName;
  bool startsTrack = false;  // TP: the point opens a track
  ReadTrackPoint trackPoint;
  bool hasLeg = false;  // the command before is a TP too: leg is from it
  LegStats leg;
};

// Where the lines of a batch end inside a command: the line it starts on and
// the column there (npos: the line's start).
struct Cut {
  std::size_t line = 0;
  std::size_t column = std::string::npos;
};

// A run of lines as read and what their commands give.
struct CommandBatch {
  std::vector<std::string> lines;  // the first lineCount are this batch's
  std::size_t lineCount = 0;
  WptCommand command;  // the one being read
  std::vector<Converted> converted;  // the first count are this batch's commands
  std::size_t count = 0;
  bool cut = false;  // the lines end inside a command, which is left out
  Cut cutAt;
  Scratch scratch;
  TrackTimes times;
  std::string decoded;  // scratch of a line's decoding
};

// Lines are read in batches of about this many bytes, or this many lines:
// enough that handing a batch on costs little, few enough that the batches in
// flight, each line held with what its command gives, take little memory.
constexpr std::size_t kBatchBytes = 8 * 1024;
constexpr std::size_t kBatchLines = 512;

// What command gives, into c; before is what the command before it in the batch gave.
void Convert(const WptCommand& command, const Converted* before, Converted& c, CommandBatch& batch,
             long utcOffset) {
  c.kind = command.kind;
  if (command.kind == WptWord::WP) {
    WaypointStatement(c.statement, command, batch.scratch);
  } else if (command.kind == WptWord::RP) {
    RoutePointOf(command, c.routePoint);
  } else if (command.kind == WptWord::RN) {
    c.routeNumber = command.fields[0];
    c.routeName.assign(text::TrimView(command.fields[1]));
  } else if (command.kind == WptWord::TP) {
    c.startsTrack = text::TrimView(command.fields[5]) == "1";
    TrackPointOf(command, utcOffset, batch.times, c.trackPoint);
    // A point that starts a track has no leg from the one before.
    c.hasLeg = !c.startsTrack && before != nullptr && before->kind == WptWord::TP;
    if (c.hasLeg) c.leg = LegBetween(before->trackPoint.fix, c.trackPoint.fix);
  }
}

// Reads the commands of the batch's lines, the first line from column on, as
// the reader of the whole text reads them from there, and converts each as it
// is read. Unless the lines are the text's last, a command they end inside is
// left out and marked as cut.
void ReadAndConvert(CommandBatch& batch, std::size_t column, bool last, long utcOffset) {
  WptCommandReader reader(std::span<const std::string>(batch.lines.data(), batch.lineCount), column);
  WptCommand& command = batch.command;
  batch.count = 0;
  batch.cut = false;
  for (;;) {
    const std::size_t at = reader.NextColumn();
    const Cut start{at == std::string::npos ? reader.LinesRead() : reader.LinesRead() - 1, at};
    ReadWptCommand(reader, command);
    if (command.kind == WptWord::Eof) return;
    if (reader.RanOut() && !last) {
      batch.cut = true;
      batch.cutAt = start;
      return;
    }
    if (batch.converted.size() == batch.count) batch.converted.emplace_back();
    const Converted* before = batch.count > 0 ? &batch.converted[batch.count - 1] : nullptr;
    Convert(command, before, batch.converted[batch.count], batch, utcOffset);
    ++batch.count;
  }
}

// The order of the script, kept across batches: an RN takes the RP commands
// that follow it, a TP block the TP commands that follow it; a route is
// written when its block ends, a track when the next starts or its block ends.
class ScriptOrder {
 public:
  ScriptOrder(ScriptBuilder& script, long step) : script_(script), step_(step) {}

  void Take(Converted& c) {
    if (in_route_) {
      if (c.kind == WptWord::RP) {
        // The route takes the point's texts and leaves it the room of an earlier one.
        if (route_.points.size() == route_.count) route_.points.emplace_back();
        std::swap(route_.points[route_.count++], c.routePoint);
        return;
      }
      EndRoute();
    } else if (in_tracks_) {
      if (c.kind == WptWord::TP) return TakeTrackPoint(c);
      EndTracks();
    }
    if (c.kind == WptWord::WP) {
      script_.NumberedObject(c.statement);
    } else if (c.kind == WptWord::RN) {
      in_route_ = true;
      route_.number.swap(c.routeNumber);
      route_.name.swap(c.routeName);
      route_.count = 0;
    } else if (c.kind == WptWord::TP) {
      in_tracks_ = true;
      TakeTrackPoint(c);
    }  // Datum and anything else
  }

  // The end of the commands.
  void End() {
    if (in_route_) EndRoute();
    if (in_tracks_) EndTracks();
  }

 private:
  void EndRoute() {
    WriteRoute(script_, route_, scratch_);
    in_route_ = false;
  }
  void EndTracks() {
    if (has_track_) WriteTrack(script_, track_, step_, scratch_);
    has_track_ = false;
    in_tracks_ = false;
  }
  void TakeTrackPoint(const Converted& c) {
    if (c.startsTrack) {
      if (has_track_) WriteTrack(script_, track_, step_, scratch_);
      track_.Clear();
      has_track_ = true;
    }
    if (!has_track_) return;  // points before the first track start belong to no track
    AddTrackPoint(track_, c.trackPoint, c.hasLeg ? &c.leg : nullptr, StepWritesPoints(step_));
  }

  ScriptBuilder& script_;
  long step_;
  Scratch scratch_;
  bool in_route_ = false;
  Route route_;
  bool in_tracks_ = false;
  bool has_track_ = false;
  Track track_;
};

}  // namespace

void WptLinesToMps(LineSource wpt, const TextSink& out, long utcOffset, long step,
                   std::chrono::local_seconds now, unsigned helpers, bool cp932Lines) {
  ScriptBuilder script(out);
  WriteHeader(script, now);
  // The lines are read in order here; their commands are read and what each
  // gives is worked out on any thread, and the script is written here in
  // order. A command seldom runs on to the next line: when one runs past the
  // end of a batch, it and the next batch are read again here, from where it starts.
  bool ended = false;
  const auto fill = [&](CommandBatch& batch) {
    batch.lineCount = 0;
    std::size_t bytes = 0;
    while (!ended && batch.lineCount < kBatchLines && bytes < kBatchBytes) {
      if (batch.lines.size() == batch.lineCount) batch.lines.emplace_back();
      std::string& line = batch.lines[batch.lineCount];
      if (!wpt(line)) {
        ended = true;
        break;
      }
      bytes += line.size();
      ++batch.lineCount;
    }
    return batch.lineCount > 0;
  };
  const auto prepare = [utcOffset, cp932Lines](CommandBatch& batch) {
    if (cp932Lines) {
      for (std::size_t i = 0; i < batch.lineCount; ++i) {
        batch.decoded.clear();
        text::AppendFromCp932(batch.decoded, batch.lines[i]);
        batch.lines[i].swap(batch.decoded);
      }
    }
    ReadAndConvert(batch, std::string::npos, false, utcOffset);
  };
  ScriptOrder order(script, step);
  std::vector<std::string> carried;  // the lines from a cut command on
  std::size_t carried_column = std::string::npos;
  // Puts the lines carried from a cut before the batch's and reads them again.
  const auto reread = [&](CommandBatch& batch, bool last) {
    batch.lines.insert(batch.lines.begin(), std::make_move_iterator(carried.begin()),
                       std::make_move_iterator(carried.end()));
    batch.lineCount += carried.size();
    carried.clear();
    ReadAndConvert(batch, carried_column, last, utcOffset);
  };
  // The batch's commands handed to the script in order, after the lines
  // carried from a cut are read again with its own; the lines from its own
  // cut on are carried to the next (the text's last lines are never cut).
  const auto settle = [&](CommandBatch& batch, bool last) {
    if (!carried.empty()) reread(batch, last);
    for (std::size_t i = 0; i < batch.count; ++i) order.Take(batch.converted[i]);
    if (batch.cut) {
      carried.assign(batch.lines.begin() + static_cast<std::ptrdiff_t>(batch.cutAt.line),
                     batch.lines.begin() + static_cast<std::ptrdiff_t>(batch.lineCount));
      carried_column = batch.cutAt.column;
    }
  };
  work::RunOrdered<CommandBatch>(
      fill, prepare, [&](CommandBatch& batch) { settle(batch, false); }, helpers);
  if (!carried.empty()) {
    CommandBatch rest;
    settle(rest, true);
  }
  order.End();
  script.Write("disp", {"all"});
  script.Write("mapserver", {"end"});
  script.Flush();
}

std::string WptTextToMps(std::string_view wpt, long utcOffset, long step,
                         std::chrono::local_seconds now, unsigned helpers) {
  std::string out;
  WptLinesToMps(text::LinesOfText(wpt, text::LineEnds::CrLfCrOrLf), [&out](std::string_view piece) { out += piece; },
                utcOffset, step, now, helpers);
  return out;
}

}  // namespace tess::proatlas
