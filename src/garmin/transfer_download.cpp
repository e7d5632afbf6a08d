// The three downloads. Each asks for its data set with a transfer command,
// reads the announced record count from the records packet, then takes the
// records one by one: store, acknowledge, show progress, test AbortFlag.

#include <algorithm>
#include <functional>
#include <optional>

#include "data/track_segments.h"
#include "garmin/fields.h"
#include "garmin/route_records.h"
#include "garmin/track_records.h"
#include "garmin/transfer.h"
#include "garmin/transfer_session.h"
#include "garmin/waypoint_records.h"

namespace tess::garmin {

namespace {

using detail::Failed;
using detail::Session;

// What the opening of a download found.
struct Opening {
  bool failed = false;  // the receiver did not answer the command as it must, or Cancel
  std::int32_t records = 0;
};

// One asking of the transfer command.
enum class Asked { Count, Silent, Garbled, Cancelled };

// Sends the transfer command and reads the announced count from the records
// packet behind its ACK. Garbled: something answered, but not the ACK and a
// records packet (one of them was lost on the line).
Asked AskCount(Session& s, std::uint16_t command, std::int32_t& count) {
  TransferContext& t = s.T();
  const PacketGroup g = garmin::Exchange(t.link, t.port, s.Pids().Pid_Command_Data, command);
  if (g.Count == kBrokenOff) return Asked::Cancelled;
  if (g.Count < 0) return Asked::Silent;
  const int k = FindAck(g);
  if (k < 0) return Asked::Garbled;
  // The records packet follows the ACK: the group waited the whole silence
  // for it, so a group without it lost it.
  if (k + 1 > g.Count) return Asked::Garbled;
  const PacketBuffer& records = g.Frames[static_cast<std::size_t>(k + 1)];
  if (FrameId(records) != s.Pids().Pid_Records) return Asked::Garbled;
  count = DecodeInt16(SliceOf(PayloadOf(records), 0, 2));
  if (count < 0) count += 65536;  // the count is unsigned on the wire
  return Asked::Count;
}

// Sends the transfer command and reads the record count. An answer without
// its ACK or its records packet is never taken for "no records": the
// receiver's side is aborted and the command asked once more; a second such
// answer, or none at all, fails the download. Leaves the port open only when
// it returns a count above 0 and countOnly is off.
Opening OpenDownload(Session& s, int portNumber, std::uint16_t command, bool countOnly) {
  if (!s.Open(portNumber)) return {true, 0};
  std::int32_t n = 0;
  Asked asked = AskCount(s, command, n);
  if (asked == Asked::Garbled) {
    s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
    asked = AskCount(s, command, n);
  }
  if (asked != Asked::Count) {
    if (asked != Asked::Cancelled) s.Fail();
    s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
    s.Close();
    return {true, 0};
  }
  if (countOnly || n == 0) {
    s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
    s.Close();
  }
  return {false, n};
}

// The result of a route or track download that ends with its opening: -9
// (-1 after Cancel) in the failure field and in RecordCount (what a
// count-only caller reads) when the receiver did not answer, RecordCount the announced count in count-only
// mode or when there is nothing. Nothing when records follow.
template <typename Index>
std::optional<Index> EndedAtOpening(const Session& s, const Opening& o, bool countOnly, std::int32_t Index::*failure) {
  if (o.failed) {
    Index result = Failed(failure, s.FailureResult());
    result.RecordCount = result.*failure;
    return result;
  }
  if (countOnly || o.records == 0) {
    Index result;
    result.RecordCount = o.records;
    return result;
  }
  return std::nullopt;
}

// How a download treated one packet.
enum class Handling { Record, Skipped, Complete };

// The record loop of every download: acknowledge the records packet, then
// handle frames until `total` records are handled, the receiver completes
// early or AbortFlag is set. handle() stores a frame; the loop acknowledges.
void RecordLoop(Session& s, std::int32_t total, const std::function<Handling(const PacketBuffer&)>& handle) {
  TransferContext& t = s.T();
  t.port.DiscardInput();
  s.Begin();
  PacketGroup g = s.Exchange(kPidAck, s.Pids().Pid_Records);
  // The estimate counts from here: the first record is in, and each pass of
  // the loop costs one exchange per record handled.
  s.StartClock();
  std::int32_t handled = 0;
  while (true) {
    t.ui.Yield();
    if (g.Count >= 1) {
      const PacketBuffer& f = g.Frames[1];
      const std::uint8_t pid = FrameId(f);
      const Handling h = pid == s.Pids().Pid_Xfer_Cmplt ? Handling::Complete : handle(f);
      if (h == Handling::Complete) {
        s.NoteDataLoss();
        break;
      }
      if (h == Handling::Record) ++handled;
      // Stray ACK or NAK frames are not answered; everything else is, so the
      // receiver moves on to its next packet.
      g = (pid == kPidAck || pid == kPidNak) ? s.Receive(1) : s.Exchange(kPidAck, pid);
    }
    s.Progress(ProgressText(handled, total, Estimate(handled, total, s.Elapsed())));
    if (s.Aborted()) break;
    if (handled >= total) break;
  }
}

// The end of a download: the saved status caption back ("POP"),
// Cmnd_Abort_Transfer, the port closed. True when the download completed.
bool Finish(Session& s) {
  s.End();
  const bool ok = !s.Aborted();
  s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
  s.Close();
  return ok;
}

}  // namespace

std::int32_t DownloadWaypoints(TransferContext& t, int portNumber, bool countOnly) {
  Session s(t, "Waypoint");
  const Opening o = OpenDownload(s, portNumber, s.Commands().Cmnd_Transfer_Wpt, countOnly);
  if (o.failed) return s.FailureResult();
  if (countOnly || o.records == 0) return o.records;

  const std::int32_t n = o.records;
  t.data.WaypointCount = std::min(n, kMaxWaypoints);
  std::int32_t i = 0;
  RecordLoop(s, n, [&](const PacketBuffer& f) {
    if (FrameId(f) != s.Pids().Pid_Wpt_Data) return Handling::Skipped;
    ++i;
    if (i <= kMaxWaypoints) DecodeWaypoint(t.data, t.selection, f, i);
    else s.Drop();
    return Handling::Record;
  });
  const bool ok = Finish(s);
  // A receiver that ended early leaves fewer waypoints than it announced:
  // count what arrived, never slots that still hold older data.
  t.data.WaypointCount = std::min(i, kMaxWaypoints);
  s.Tell();
  if (!ok) return s.FailureResult();
  t.data.WaypointUploadCount = t.data.WaypointCount;
  return t.data.WaypointCount;
}

RouteIndex DownloadRoutes(TransferContext& t, int portNumber, bool countOnly) {
  Session s(t, "Route");
  const Opening o = OpenDownload(s, portNumber, s.Commands().Cmnd_Transfer_Rte, countOnly);
  if (auto ended = EndedAtOpening(s, o, countOnly, &RouteIndex::RouteCount)) return *ended;

  const std::int32_t n = o.records;
  RouteIndex& index = t.data.RouteIndex;
  index = RouteIndex{};
  index.RecordCount = n;
  std::int32_t route = 0;
  std::int32_t points = 0;
  const bool links = t.selection.RouteLinksFollow();
  auto storePointCount = [&] {
    if (route >= 1 && route <= kMaxRoutes) index.PointCount[static_cast<std::size_t>(route)] = std::min(points, kMaxRoutePoints);
  };
  RecordLoop(s, n, [&](const PacketBuffer& f) {
    const std::uint8_t pid = FrameId(f);
    if (pid == s.Pids().Pid_Rte_Hdr) {
      storePointCount();
      ++route;
      points = 0;
      if (route <= kMaxRoutes) DecodeRouteHeader(t.data, t.selection, f, route);
      else s.Drop();
      return Handling::Record;
    }
    if (pid == s.Pids().Pid_Rte_Wpt_Data) {
      ++points;
      // Route 0 and points past 99 have no slot: slot 100 is the next route's.
      if (route >= 1 && route <= kMaxRoutes && points <= kMaxRoutePoints) DecodeRoutePoint(t.data, t.selection, f, route, points);
      else s.Drop();
      return Handling::Record;
    }
    if (pid == s.Pids().Pid_Rte_Link_Data && links) {
      if (route >= 1 && route <= kMaxRoutes && points <= kMaxRoutePoints) DecodeRouteLink(t.data, t.selection, f, route, points);
      else s.Drop();
      return Handling::Record;
    }
    return Handling::Skipped;
  });
  const bool ok = Finish(s);
  storePointCount();
  s.Tell();
  if (!ok) return Failed(&RouteIndex::RouteCount, s.FailureResult());
  index.RouteCount = std::min(route, kMaxRoutes);
  index.RecordCount = n;
  t.data.RouteUploadIndex = index;
  return index;
}

TrackIndex DownloadTracks(TransferContext& t, int portNumber, bool countOnly) {
  Session s(t, "TrackLog");
  const Opening o = OpenDownload(s, portNumber, s.Commands().Cmnd_Transfer_Trk, countOnly);
  if (auto ended = EndedAtOpening(s, o, countOnly, &TrackIndex::SegmentCount)) return *ended;

  const std::int32_t n = o.records;
  TrackIndex& index = t.data.TrackIndex;
  index = EmptyTrackIndex();
  index.RecordCount = n;
  std::int32_t header = 0;
  // The flag itself is stored as received; a segment with no room is dropped.
  TrackIndexBuilder segments(WhenSegmentsFull::DropSegment);
  RecordLoop(s, n, [&](const PacketBuffer& f) {
    const std::uint8_t pid = FrameId(f);
    if (pid == s.Pids().Pid_Trk_Hdr) {
      ++header;
      segments.Header();
      if (header <= kMaxTrackHeaders) DecodeTrackHeader(t.data, t.selection, f, header);
      else s.Drop();
    } else if (pid == s.Pids().Pid_Trk_Data) {
      if (segments.SlotsFull()) {
        s.Drop();
        return Handling::Record;
      }
      const bool newTrack = DecodeTrackPoint(t.data, t.selection, f, segments.NextSlot()).value_or(false);
      if (segments.Place(index, newTrack) == Placement::Dropped) s.Drop();
    }
    // Every packet counts as a record of the track log.
    return Handling::Record;
  });
  const bool ok = Finish(s);
  s.Tell();
  if (!ok) return Failed(&TrackIndex::SegmentCount, s.FailureResult());
  segments.Finish(index);
  index.RecordCount = n;
  t.data.TrackUploadIndex = index;
  return index;
}

}  // namespace tess::garmin
