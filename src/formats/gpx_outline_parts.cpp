#include "formats/gpx_outline_parts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#include "formats/gpx_xml.h"

namespace tess::formats::gpx {
namespace {

// The first start tag of a point, route or track in bytes (which begin at
// `at` in the document), and the containers that would be open around it in
// a GPX document: where a part may begin. False when there is none.
bool FindPartBegin(std::string_view bytes, std::size_t at, const std::string& root, Part& part) {
  for (std::size_t i = bytes.find('<'); i != std::string_view::npos; i = bytes.find('<', i + 1)) {
    const std::string_view name = NameAt(bytes, i + 1);
    if (i + 1 + name.size() >= bytes.size()) return false;
    const std::string_view local = LocalPart(name);
    const std::string_view prefix = name.substr(0, name.size() - local.size());
    if (local == "wpt" || local == "rte" || local == "trk") {
      part.wrap = {root};
    } else if (local == "rtept") {
      part.wrap = {root, std::string(prefix) + "rte"};
    } else if (local == "trkpt") {
      part.wrap = {root, std::string(prefix) + "trk", std::string(prefix) + "trkseg"};
    } else {
      continue;
    }
    part.begin = at + i;
    return true;
  }
  return false;
}

constexpr std::size_t kPartBytes = 1 << 20;  // the least a part holds
constexpr std::size_t kSearchBytes = 64 * 1024;  // where a part's begin is looked for

}  // namespace

std::vector<Part> PlanParts(ByteSource& source, unsigned helpers) {
  std::vector<Part> parts(1);
  const std::size_t size = source.Size();
  // Two for each thread, so that a thread whose parts go faster (track
  // points rather than named waypoints) takes another instead of waiting.
  const std::size_t count = std::min<std::size_t>(2 * (helpers + 1), size / kPartBytes);
  if (helpers == 0 || count < 2) return parts;
  std::string bytes;
  if (!source.Append(0, std::min(size, kSearchBytes), bytes)) return parts;
  const std::string root(FirstElementName(bytes));
  if (root.empty()) return parts;
  for (std::size_t k = 1; k < count; ++k) {
    const std::size_t at = size / count * k;
    bytes.clear();
    Part next;
    if (!source.Append(at, std::min(size - at, kSearchBytes), bytes) || !FindPartBegin(bytes, at, root, next)) {
      continue;
    }
    parts.back().stop = next.begin;
    parts.back().stopNames = next.wrap;
    parts.push_back(std::move(next));
  }
  return parts;
}

GpxOutline JoinParts(std::vector<Part>& parts) {
  GpxOutline outline = std::move(parts.front().outline);
  std::vector<std::size_t> open;  // the Open events in outline of the containers open at the last stop
  for (std::size_t k = 0; k < parts.size(); ++k) {
    Part& part = parts[k];
    GpxOutline& own = part.outline;
    const std::size_t wrapped = part.wrap.size();
    const std::size_t base = outline.events.size();
    // An Open event of the part, in the whole outline.
    const auto whole = [&](std::size_t e) { return e < wrapped ? open[e] : base + e - wrapped; };
    if (k > 0) {
      if (own.verdict != GpxOutline::Verdict::Outlined) {
        outline.verdict = own.verdict;
        outline.events.clear();
        return outline;
      }
      // The first children of each name found in this part of an rte or trk opened before it.
      for (std::size_t e = 0; e < wrapped; ++e) {
        auto& firsts = outline.events[open[e]].firsts;
        for (OutlineEvent::First& first : own.events[e].firsts) {
          if (IsFirstOfName(outline.events[open[e]], first.local)) firsts.push_back(std::move(first));
        }
      }
      std::move(own.events.begin() + static_cast<std::ptrdiff_t>(wrapped), own.events.end(),
                std::back_inserter(outline.events));
    }
    if (!part.reachedStop) return outline;
    std::vector<std::size_t> next;
    for (std::size_t e : part.openAtStop) next.push_back(k == 0 ? e : whole(e));
    open = std::move(next);
  }
  return outline;
}

}  // namespace tess::formats::gpx
