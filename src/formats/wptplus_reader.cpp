#include "formats/wptplus_reader.h"

#include <algorithm>
#include <optional>

#include "formats/coordinate_text.h"
#include "formats/line_kind.h"
#include "formats/record_text.h"
#include "formats/time_text.h"
#include "text/chars.h"
#include "text/quoted_field.h"
#include "work/ordered_work.h"

namespace tess::formats {

namespace {

constexpr std::string_view kStartsSegment = "1";

// Upper case without blanks: other programs write the datum name "WGS 84".
std::string DatumKey(std::string_view name) {
  std::string key = text::UpperCase(name);
  std::erase(key, ' ');
  return key;
}

// Whether a TP line starts a segment: its flag, or being the file's first TP
// line, since no segment of the file is open yet.
bool StartsSegment(bool startsFlag, SegmentOpening& opening) { return opening.Opens(startsFlag); }

// Field n of a WPT+ line as its text: a field between double quotes (as CSV
// writes one holding a comma, TAB or quote) without them.
std::string Csv(const FieldViews& f, int n) { return text::QuotedText(f[n], false); }

// A text of a WPT+ line as a standard text column, which reads back whatever
// it holds, equals signs and quotes included.
std::string TextColumn(const FieldViews& f, int n) { return QuoteField(Csv(f, n)); }

void SetWaypointPart(FieldArray& g, const FieldViews& f, std::string_view mode) {
  g.Set(2, Csv(f, 2));
  g.Set(3, std::string(mode));
  g.Set(4, TextColumn(f, 3));
  g.Set(5, Csv(f, 4));
  g.Set(6, Csv(f, 5));
  g.Set(7, TextColumn(f, 8));
  // Both the fixed-width and the variable-length columns, for every layout.
  g.Set(39, g[4]);
  g.Set(40, g[7]);
}

// A WP, RP or TP line as the standard reader would take the line
// WptPlusToStandard makes of it on datum mode, without making that line: each
// position gives the text the standard line's field would unquote to, as a
// view into the WPT+ line wherever it can be one.
class WptPlusFields final : public StandardFields {
 public:
  // timeRoom holds a TP line's date and time column.
  WptPlusFields(const FieldViews& f, std::string_view tag, std::string_view mode, std::string& timeRoom)
      : f_(f), tag_(tag), mode_(mode), timeRoom_(timeRoom), trackPoint_(tag == "TRP") {}

  std::string_view operator()(int n) override {
    if (n == 1) return tag_;
    if (n == 2) return PlainCsv(2);
    if (n == 3) return Plain(mode_);
    if (trackPoint_) {
      switch (n) {
        case 4: return PlainCsv(3);
        case 5: return PlainCsv(4);
        case 6: return Plain(TimeText());
        case 7: return f_[7] == kStartsSegment ? "True" : "False";
        default: return {};
      }
    }
    // A text column reads back whatever it holds.
    switch (n) {
      case 4:
      case 39: return Csv(3);
      case 5: return PlainCsv(4);
      case 6: return PlainCsv(5);
      case 7:
      case 40: return Csv(8);
      default: return {};
    }
  }
  // Fields 1 .. 7, and the variable-length texts of a waypoint.
  std::uint64_t Filled() const override {
    constexpr std::uint64_t kFirstSeven = 0x7F;
    return trackPoint_ ? kFirstSeven : kFirstSeven | std::uint64_t{1} << 38 | std::uint64_t{1} << 39;
  }
  // A track point's usual date and time are read as they stand; any other
  // is read from the text its standard line would hold.
  std::optional<std::int64_t> Seconds(int n, int utcOffset) override {
    if (trackPoint_ && n == 6) {
      if (const auto seconds = DateAndTimeToSeconds(Csv(5), Csv(6), utcOffset)) return seconds;
    }
    return StandardFields::Seconds(n, utcOffset);
  }

 private:
  // Field n of the WPT+ line as its text (Csv).
  std::string_view Csv(int n) {
    const std::string_view field = f_[n];
    if (const std::optional<std::string_view> inPlace = text::QuotedTextInPlace(field, false)) return *inPlace;
    return held_.Hold(text::QuotedText(field, false));
  }
  // Plain(Csv(n)): a field without quoting, as nearly every one is, reads as it stands.
  std::string_view PlainCsv(int n) {
    const std::string_view field = f_[n];
    if (!HoldsQuoting(field)) return text::TrimView(field);
    return Plain(Csv(n));
  }
  // A text as a plain standard column of it reads.
  std::string_view Plain(std::string_view text) { return UnquotedView(text, held_); }
  // A date that is not month/day/year (or year first) is passed on as it
  // stands, and the standard reader then drops the point.
  std::string_view TimeText() {
    const std::string_view date = Csv(5);
    const std::optional<std::string> iso = MonthDayYearToIso(date);
    // Assigned in place: the room's text of the line before gives its room.
    timeRoom_.assign(iso ? std::string_view(*iso) : date);
    timeRoom_ += ' ';
    timeRoom_ += Csv(6);
    return timeRoom_;
  }

  const FieldViews& f_;
  std::string_view tag_;
  std::string_view mode_;
  std::string& timeRoom_;
  bool trackPoint_;
  HeldTexts held_;
};

// The TRH line of the segment a TP line opens.
void SegmentHeaderLine(std::int32_t count, FieldArray& g) {
  g.Set(1, "TRH");
  g.Set(2, std::to_string(count));
}

}  // namespace

bool StartsSegmentFlag(const FieldViews& f) { return f[7] == kStartsSegment; }

void SegmentCounts::Open() { counts_.push_back(0); }

void SegmentCounts::Add(std::size_t k) {
  if (k < counts_.size()) ++counts_[k];
}

SegmentCounts WptPlusPrescan(const std::vector<std::string>& lines, ImportWindow& window) {
  return WptPlusPrescan(LinesOf(lines), window);
}

void PrescanCounter::Add(std::string_view tag, bool startsFlag) {
  if (text::EqualsNoCase(tag, "TP")) {
    if (StartsSegment(startsFlag, opening_)) {
      counts_.Open();
      track_ = counts_.Size() - 1;
    }
    counts_.Add(track_);
  } else if (text::EqualsNoCase(tag, "RN")) {
    counts_.Open();
    route_ = counts_.Size() - 1;
  } else if (text::EqualsNoCase(tag, "RP")) {
    counts_.Add(route_);
  }
}

SegmentCounts WptPlusPrescan(const NextLine& lines, ImportWindow& window) {
  return WptPlusPrescan(LineSource(lines), window, 0);
}

namespace {

// What the pre-scan needs of a line, read on any thread.
struct PrescanLine : SplitLine {
  bool wptPlus = false;
  bool startsFlag = false;
};

struct PrescanBatch : LineBatch {
  std::vector<PrescanLine> read;
  FieldViews f;
};

// The pre-scan reads the lines' bytes as they stand and decodes only the tag
// the status line shows.
void PrescanLines(PrescanBatch& b) {
  b.SplitEach(
      b.read, b.f,
      [](PrescanLine& r, const FieldViews& f) {
        r.wptPlus = ClassifyLine(f) == LineKind::WptPlus;
        r.startsFlag = StartsSegmentFlag(f);
      },
      true);
}

}  // namespace

SegmentCounts WptPlusPrescan(const LineSource& lines, ImportWindow& window, unsigned helpers) {
  DataLineStatus shown(window, "Handling... ");
  PrescanCounter counter;
  work::RunOrdered<PrescanBatch>(
      [&](PrescanBatch& b) { return b.Fill(lines); },
      [](PrescanBatch& b) { PrescanLines(b); },
      [&](PrescanBatch& b) {
        for (const PrescanLine& r : b.read) {
          if (r.empty) continue;
          shown.Show(r.tag);
          if (r.wptPlus) counter.Add(r.tag, r.startsFlag);
        }
      },
      helpers);
  return std::move(counter.Counts());
}

FieldArray WptPlusToStandard(const FieldArray& f, std::int32_t count, std::string_view mode) {
  FieldArray g;
  WptPlusToStandard(f, count, mode, g);
  return g;
}

namespace {

// WptPlusToStandard of the fields of a line wherever they are held.
void StandardForm(const FieldViews& f, std::int32_t count, std::string_view mode, FieldArray& g) {
  g.Clear();
  const std::string_view tag = f[1];
  if (text::EqualsNoCase(tag, "WP")) {
    g.Set(1, "WPT");
    SetWaypointPart(g, f, mode);
  } else if (text::EqualsNoCase(tag, "RN")) {
    g.Set(1, "RTH");
    g.Set(2, Csv(f, 2));
    g.Set(3, TextColumn(f, 3));
    g.Set(4, std::to_string(count));
  } else if (text::EqualsNoCase(tag, "RP")) {
    g.Set(1, "RTP");
    SetWaypointPart(g, f, mode);
  } else if (text::EqualsNoCase(tag, "TP") && mode == kSegmentHeaderMode) {
    SegmentHeaderLine(count, g);
  } else if (text::EqualsNoCase(tag, "TP")) {
    g.Set(1, "TRP");
    g.Set(2, Csv(f, 2));
    g.Set(3, std::string(mode));
    g.Set(4, Csv(f, 3));
    g.Set(5, Csv(f, 4));
    // A date that is not month/day/year (or year first) is passed on as it
    // stands, and the standard reader then drops the point.
    const std::string date = Csv(f, 5);
    g.Set(6, MonthDayYearToIso(date).value_or(date) + " " + Csv(f, 6));
    g.Set(7, f[7] == kStartsSegment ? "True" : "False");
  }
}

}  // namespace

void WptPlusToStandard(const FieldArray& f, std::int32_t count, std::string_view mode, FieldArray& g) {
  StandardForm(FieldViews(f), count, mode, g);
}

void ReadWptPlusDatumLine(WptPlusReadState& state, const FieldArray& f, ImportWindow& window) {
  ApplyDatumLine(FieldViews(f), state.datum);
  window.SelectProtocols();
}

void ApplyDatumLine(const FieldViews& f, std::string& datum) {
  const std::string key = DatumKey(f[2]);
  if (key == "TOKYOMEAN") datum = kTokyoDatum;
  if (key == "WGS84") datum = kWgs84Datum;
}

std::string_view RecordDatum(std::string_view datum) { return datum.empty() ? kTokyoDatum : datum; }

void ReadWptPlusRecord(ReadContext& context, WptPlusReadState& state, const FieldArray& f) {
  state.datum = RecordDatum(state.datum);
  const std::string_view tag = f[1];
  if (text::EqualsNoCase(tag, "RN")) {
    ++state.segment;
    FieldArray& g = state.standard;
    WptPlusToStandard(f, state.counts.At(state.segment), state.datum, g);
    ReadStandardRecord(context, g);
  } else if (text::IsAnyNoCase(tag, {"WP", "RP", "TP"})) {
    WptPlusRecordRead read;
    ReadWptPlusLine(FieldViews(f), state.datum, context.utcOffset, read);
    StoreWptPlusRecord(context, state, read);
  }
}

void ReadWptPlusLine(const FieldViews& f, std::string_view datum, int utcOffset, WptPlusRecordRead& read) {
  read.datum = datum;
  read.startsFlag = StartsSegmentFlag(f);
  const std::string_view tag = f[1];
  const bool point = text::EqualsNoCase(tag, "TP");
  if (point && datum == kSegmentHeaderMode) {
    // The mode that makes a segment header; only a route's and a segment's header take a count.
    FieldArray g;
    StandardForm(f, 0, datum, g);
    ReadStandardLine(g, utcOffset, read.standard);
    return;
  }
  const std::string_view standardTag = point                             ? "TRP"
                                       : text::EqualsNoCase(tag, "WP") ? "WPT"
                                       : text::EqualsNoCase(tag, "RP") ? "RTP"
                                                                       : "";
  WptPlusFields fields(f, standardTag, datum, read.timeRoom);
  ReadStandardFields(fields, utcOffset, read.standard);
}

void StoreWptPlusRecord(ReadContext& context, WptPlusReadState& state, WptPlusRecordRead& read) {
  StandardRecordRead& standard = read.standard;
  if (standard.kind == StandardRecordRead::Kind::TrackPoint && StartsSegment(read.startsFlag, state.opening)) {
    ++state.segment;
    FieldArray& g = state.standard;
    g.Clear();
    SegmentHeaderLine(state.counts.At(state.segment), g);
    ReadStandardRecord(context, g);
    // The point that opens the segment carries its flag, whatever it was written with.
    standard.trackPoint.point.new_trk = true;
  }
  StoreStandardRecord(context, standard);
}

}  // namespace tess::formats
