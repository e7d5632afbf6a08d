// The three uploads. Each announces its record count with Pid_Records, sends
// the records one by one, each wanting its ACK, and ends with Pid_Xfer_Cmplt,
// or with Cmnd_Abort_Transfer when broken off. Any exchange left without its
// ACK fails the whole upload: nothing after it goes out.

#include <algorithm>

#include "data/track_segments.h"
#include "garmin/route_records.h"
#include "garmin/track_records.h"
#include "garmin/transfer.h"
#include "garmin/transfer_session.h"
#include "garmin/waypoint_records.h"

namespace tess::garmin {

namespace {

using detail::Failed;
using detail::Session;

// Opens the port and announces `total` records; true when the receiver
// ACKed the announcement. An announcement left without its ACK fails the
// upload (nothing was sent, and the window must say so); the receiver's side
// is aborted and the port closed.
bool OpenUpload(Session& s, int portNumber, std::int32_t total) {
  if (!s.Open(portNumber)) return false;
  if (s.Deliver(s.Pids().Pid_Records, ArgumentPayload(s.T().link, s.Pids().Pid_Records, total))) return true;
  s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
  s.Close();
  return false;
}

// The end of an upload: the saved status caption back ("POP"), then
// Pid_Xfer_Cmplt or Cmnd_Abort_Transfer, then the port closed.
// True when the upload completed: every record and Pid_Xfer_Cmplt were ACKed.
bool Finish(Session& s, std::uint16_t command) {
  s.End();
  bool ok = !s.Aborted();
  if (ok && !s.Conclude(s.Pids().Pid_Xfer_Cmplt, command)) {
    // The end of the transfer was never acknowledged: the receiver may not
    // have taken it, so the upload is not reported as sent.
    s.Fail();
    ok = false;
  }
  if (!ok) s.Conclude(s.Pids().Pid_Command_Data, s.Commands().Cmnd_Abort_Transfer);
  s.Close();
  return ok;
}

// The counts of an upload index kept within the tables, whoever filled it.
std::int32_t Bounded(std::int32_t value, std::int32_t most) { return std::clamp(value, 0, most); }

}  // namespace

std::int32_t UploadWaypoints(TransferContext& t, int portNumber) {
  const std::int32_t n = Bounded(t.data.WaypointUploadCount, kMaxWaypoints);
  if (n == 0) return 0;
  Session s(t, "Waypoint");
  if (!OpenUpload(s, portNumber, n)) return s.FailureResult();

  s.Begin();
  for (std::int32_t i = 1; i <= n; ++i) {
    t.ui.Yield();
    s.Progress(ProgressText(i, n, Estimate(i, n, s.Elapsed())));
    if (s.Aborted()) break;
    s.Deliver(s.Pids().Pid_Wpt_Data, EncodeWaypoint(t.data, t.selection, i));
  }
  if (!Finish(s, s.Commands().Cmnd_Transfer_Wpt)) return s.FailureResult();
  return n;
}

RouteIndex UploadRoutes(TransferContext& t, int portNumber) {
  RouteIndex index = t.data.RouteUploadIndex;
  index.RouteCount = Bounded(index.RouteCount, kMaxRoutes);
  std::int32_t points = 0;
  for (std::int32_t r = 1; r <= index.RouteCount; ++r) {
    auto& pc = index.PointCount[static_cast<std::size_t>(r)];
    pc = Bounded(pc, kMaxRoutePoints);
    points += pc;
  }
  if (index.RouteCount == 0) return RouteIndex{};
  const bool links = t.selection.RouteLinksFollow();
  const std::int32_t total = (links ? 2 * points : points) + index.RouteCount;

  Session s(t, "Route");
  if (!OpenUpload(s, portNumber, total)) return Failed(&RouteIndex::RouteCount, s.FailureResult());
  s.Begin();
  std::int32_t done = 0;
  for (std::int32_t r = 1; r <= index.RouteCount && !s.Aborted(); ++r) {
    if (!s.Deliver(s.Pids().Pid_Rte_Hdr, EncodeRouteHeader(t.data, t.selection, r))) break;
    ++done;
    const std::int32_t pc = index.PointCount[static_cast<std::size_t>(r)];
    for (std::int32_t p = 1; p <= pc; ++p) {
      t.ui.Yield();
      s.Progress(ItemProgressText(r, index.RouteCount, p, pc, Estimate(done, total, s.Elapsed())));
      if (s.Aborted()) break;
      if (!s.Deliver(s.Pids().Pid_Rte_Wpt_Data, EncodeRoutePoint(t.data, t.selection, r, p))) break;
      ++done;
      if (links) {
        if (!s.Deliver(s.Pids().Pid_Rte_Link_Data, EncodeRouteLink(t.data, t.selection, r, p))) break;
        ++done;
      }
    }
  }
  if (!Finish(s, s.Commands().Cmnd_Transfer_Rte)) return Failed(&RouteIndex::RouteCount, s.FailureResult());
  return t.data.RouteUploadIndex;
}

TrackIndex UploadTracks(TransferContext& t, int portNumber) {
  // A copy: the window may change the store while the upload yields to it.
  const TrackIndex index = t.data.TrackUploadIndex;
  const std::int32_t segments = SegmentsHeld(index);
  std::int32_t points = 0;
  for (std::int32_t seg = 1; seg <= segments; ++seg) points += SegmentSlots(index, seg).Count();
  if (segments == 0) return TrackIndex{};
  const bool headers = t.selection.TrackHeadersLead();
  const std::int32_t total = headers ? points + segments : points;

  Session s(t, "TrackLog");
  if (!OpenUpload(s, portNumber, total)) return Failed(&TrackIndex::SegmentCount, s.FailureResult());
  s.Begin();
  std::int32_t done = 0;
  for (std::int32_t seg = 1; seg <= segments && !s.Aborted(); ++seg) {
    const SlotRange slots = SegmentSlots(index, seg);
    if (headers && !s.Deliver(s.Pids().Pid_Trk_Hdr, EncodeTrackHeader(t.data, t.selection, seg))) break;
    for (std::int32_t j = 1; j <= slots.Count(); ++j) {
      if (!s.Deliver(s.Pids().Pid_Trk_Data, EncodeTrackPoint(t.data, t.selection, slots.first + j - 1))) break;
      ++done;
      s.Progress(ItemProgressText(seg, segments, j, slots.Count(), Estimate(done, total, s.Elapsed())));
      if (s.Aborted()) break;
    }
    t.ui.Yield();
  }
  if (!Finish(s, s.Commands().Cmnd_Transfer_Trk)) return Failed(&TrackIndex::SegmentCount, s.FailureResult());
  return t.data.TrackUploadIndex;
}

}  // namespace tess::garmin
