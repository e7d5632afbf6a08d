/*
 * Plays the receiver's half of a transfer in both directions. A transfer command queues a count,
 * the records and a completion packet, all built from data_. An upload starts with BeginUpload,
 * which resets up_; the record handlers then decode packets straight into the tables of data_, and
 * EndUpload writes the counts that go with those records and rewrites the dump. Records that
 * arrive while no upload is active are ignored.
 */
#include "sim/transfer_side.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>

#include "data/layout_tables.h"
#include "garmin/packet.h"
#include "garmin/route_records.h"
#include "garmin/track_records.h"
#include "garmin/waypoint_records.h"

namespace tess::sim {

namespace {

using garmin::PacketBuffer;

std::vector<std::uint8_t> Le16(int value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

Packet Of(std::uint8_t pid, const PacketBuffer& payload) { return {pid, garmin::BytesOf(payload)}; }

// A packet as the record decoders take it: a whole frame, DLE, id, size, payload.
PacketBuffer FrameOf(const Packet& p) {
  PacketBuffer f;
  f.Data[0] = kDle;
  f.Data[1] = p.pid;
  // The size byte holds at most 255, so a longer payload is cut.
  const std::size_t n = std::min<std::size_t>(p.payload.size(), 255);
  f.Data[2] = static_cast<std::uint8_t>(n);
  std::copy_n(p.payload.begin(), n, f.Data.begin() + 3);
  // Size counts the three bytes before the payload and three after it, which are not filled in
  // here; two payload bytes give 8.
  f.Size = static_cast<std::int16_t>(n + 6);
  return f;
}

bool Blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\0'; });
}

std::string IdentAt(const InternalData& d, const ProtocolSelection& sel, int slot) {
  const auto s = static_cast<std::size_t>(slot);
  std::string ident;
  WithWaypointTable(d, sel.WaypointType, [&](const auto& table) { ident = table[s].ident; });
  return ident;
}

}  // namespace

TransferSide::TransferSide(InternalData& data, ProtocolSelection selection, std::string dumpPath)
    : data_(data), sel_(std::move(selection)), dumpPath_(std::move(dumpPath)) {}

// The handlers capture this, so the object must stay alive and in place as long as the receiver
// may call them.
void TransferSide::Install(Receiver& receiver) {
  receiver.HandleCommand(kCmndTransferWpt, [this](Receiver& r, std::uint16_t) { ServeWaypoints(r); });
  receiver.HandleCommand(kCmndTransferRte, [this](Receiver& r, std::uint16_t) { ServeRoutes(r); });
  receiver.HandleCommand(kCmndTransferTrk, [this](Receiver& r, std::uint16_t) { ServeTracks(r); });
  // The host may end any transfer at any point; an upload keeps what came.
  receiver.HandleCommand(kCmndAbortTransfer, [this](Receiver& r, std::uint16_t) {
    // Serving queues a whole transfer at once and keeps no state, so clearing the queue is all
    // that ending a download takes.
    r.ClearQueue();
    if (up_.active) EndUpload(false);
  });
  receiver.Handle(kPidRecords, [this](Receiver&, const Packet& p) { BeginUpload(p); });
  receiver.Handle(kPidWptData, [this](Receiver&, const Packet& p) { OnWaypoint(p); });
  receiver.Handle(kPidRteHdr, [this](Receiver&, const Packet& p) { OnRouteHeader(p); });
  receiver.Handle(kPidRteWptData, [this](Receiver&, const Packet& p) { OnRoutePoint(p); });
  receiver.Handle(kPidRteLinkData, [this](Receiver&, const Packet& p) { OnRouteLink(p); });
  receiver.Handle(kPidTrkHdr, [this](Receiver&, const Packet& p) { OnTrackHeader(p); });
  receiver.Handle(kPidTrkData, [this](Receiver&, const Packet& p) { OnTrackPoint(p); });
  receiver.Handle(kPidXferCmplt, [this](Receiver&, const Packet&) {
    // Without an upload the packet is ignored, so it neither counts as completed nor rewrites the
    // dump.
    if (up_.active) EndUpload(true);
  });
}

// ---- serving ----

void TransferSide::ServeWaypoints(Receiver& r) {
  const int n = std::clamp(data_.WaypointCount, 0, kMaxWaypoints);
  // The announced count covers neither itself nor the completion packet: three waypoints make five
  // packets with a count of 3.
  r.Send({kPidRecords, Le16(n)});
  for (int i = 1; i <= n; ++i) {
    r.Send(Of(kPidWptData, garmin::EncodeWaypoint(data_, sel_, i)));
  }
  r.Send({kPidXferCmplt, Le16(kCmndTransferWpt)});
}

void TransferSide::ServeRoutes(Receiver& r) {
  const RouteIndex& index = data_.RouteIndex;
  const int routes = std::clamp(index.RouteCount, 0, kMaxRoutes);
  const bool links = sel_.RouteLinksFollow();
  // A link joins each point to the next one of its route.
  int total = 0;
  for (int rt = 1; rt <= routes; ++rt) {
    const int pc = std::clamp(index.PointCount[static_cast<std::size_t>(rt)], 0, kMaxRoutePoints);
    // Must match the sends below packet for packet. A route of 3 points with links counts 1 + 3 +
    // 2 = 6, an empty one just 1.
    total += 1 + pc + (links ? std::max(pc - 1, 0) : 0);
  }
  r.Send({kPidRecords, Le16(total)});
  for (int rt = 1; rt <= routes; ++rt) {
    r.Send(Of(kPidRteHdr, garmin::EncodeRouteHeader(data_, sel_, rt)));
    const int pc = std::clamp(index.PointCount[static_cast<std::size_t>(rt)], 0, kMaxRoutePoints);
    for (int p = 1; p <= pc; ++p) {
      r.Send(Of(kPidRteWptData, garmin::EncodeRoutePoint(data_, sel_, rt, p)));
      if (links && p < pc) {
        r.Send(Of(kPidRteLinkData, garmin::EncodeRouteLink(data_, sel_, rt, p)));
      }
    }
  }
  r.Send({kPidXferCmplt, Le16(kCmndTransferRte)});
}

void TransferSide::ServeTracks(Receiver& r) {
  const TrackIndex& index = data_.TrackIndex;
  const int segments = SegmentsHeld(index);
  const bool headers = sel_.TrackHeadersLead();
  int total = 0;
  for (int s = 0; s <= segments; ++s) total += SegmentSlots(index, s).Count() + (headers && s >= 1 ? 1 : 0);
  r.Send({kPidRecords, Le16(total)});
  for (int s = 0; s <= segments; ++s) {
    if (headers && s >= 1) r.Send(Of(kPidTrkHdr, garmin::EncodeTrackHeader(data_, sel_, s)));
    const SlotRange slots = SegmentSlots(index, s);
    for (int slot = slots.first; slot <= slots.last; ++slot) {
      r.Send(Of(kPidTrkData, garmin::EncodeTrackPoint(data_, sel_, slot)));
    }
  }
  r.Send({kPidXferCmplt, Le16(kCmndTransferTrk)});
}

// ---- accepting ----

void TransferSide::BeginUpload(const Packet& records) {
  up_ = Upload{};
  up_.active = true;
  // The low byte comes first, and a payload under two bytes counts as 0. The number is only kept
  // for the statistics; an upload ends by a packet, not by reaching it.
  stats_.announced = records.payload.size() >= 2 ? records.payload[0] | (records.payload[1] << 8) : 0;
  stats_.received = 0;
}

void TransferSide::OnWaypoint(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  up_.waypoints = true;
  if (up_.wpt >= kMaxWaypoints) return;
  ++up_.wpt;
  garmin::DecodeWaypoint(data_, sel_, FrameOf(p), up_.wpt);
}

void TransferSide::OnRouteHeader(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  if (!up_.routes) {
    up_.routes = true;
    data_.RouteIndex = RouteIndex{};
  }
  // A route's point count is known only when the next header arrives; EndUpload does the same for
  // the last route.
  if (up_.route >= 1 && up_.route <= kMaxRoutes)
    data_.RouteIndex.PointCount[static_cast<std::size_t>(up_.route)] = up_.points;
  // Counting goes on past kMaxRoutes, so that the points of a route with no room are dropped
  // rather than added to the last one stored.
  ++up_.route;
  up_.points = 0;
  if (up_.route <= kMaxRoutes) garmin::DecodeRouteHeader(data_, sel_, FrameOf(p), up_.route);
}

void TransferSide::OnRoutePoint(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  if (up_.route < 1 || up_.route > kMaxRoutes || up_.points >= kMaxRoutePoints) return;
  // Decoded into the slot after the last kept point, which is claimed only by the increment at the
  // end. With 2 points kept, a blank record lands in place 3 and the next point overwrites it.
  garmin::DecodeRoutePoint(data_, sel_, FrameOf(p), up_.route, up_.points + 1);
  // Some hosts send a blank-named waypoint between the points of an A200
  // route; it is no point of the route.
  if (sel_.RouteProtocol == Protocol::A200 && up_.points > 0 && Blank(IdentAt(data_, sel_, RouteSlot(up_.route, up_.points + 1)))) {
    ++stats_.ignored;
    return;
  }
  ++up_.points;
}

void TransferSide::OnRouteLink(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  if (up_.route < 1 || up_.route > kMaxRoutes) return;
  // The link goes with the point received just before it, the order in which ServeRoutes sends
  // them.
  garmin::DecodeRouteLink(data_, sel_, FrameOf(p), up_.route, up_.points);
}

void TransferSide::StartTracks() {
  if (up_.tracks) return;
  up_.tracks = true;
  data_.TrackIndex = EmptyTrackIndex();
}

void TransferSide::OnTrackHeader(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  StartTracks();
  if (up_.header >= kMaxTrackHeaders) return;
  ++up_.header;
  up_.segments.Header();
  garmin::DecodeTrackHeader(data_, sel_, FrameOf(p), up_.header);
}

void TransferSide::OnTrackPoint(const Packet& p) {
  if (!up_.active) return;
  ++stats_.received;
  StartTracks();
  if (up_.segments.SlotsFull()) return;
  // The slot is claimed only by Place, so a point dropped below is overwritten by the next one.
  const std::optional<bool> newTrack = garmin::DecodeTrackPoint(data_, sel_, FrameOf(p), up_.segments.NextSlot());
  const bool first = up_.firstTrackPoint;
  up_.firstTrackPoint = false;
  // An empty newTrack does not compare equal to false, so the test needs a flag that was returned
  // and is unset.
  if (sel_.TrackProtocol == Protocol::A300 && first && newTrack == false) {
    // Some hosts open an A300 upload with a placeholder point at 0/0.
    const auto s = static_cast<std::size_t>(up_.segments.NextSlot());
    if (data_.trkD300[s].lat == 0 && data_.trkD300[s].lon == 0) {
      ++stats_.ignored;
      return;
    }
  }
  up_.segments.Place(data_.TrackIndex, newTrack.value_or(false));
}

void TransferSide::EndUpload(bool complete) {
  if (complete) ++stats_.completed;
  else ++stats_.aborted;
  if (up_.waypoints) {
    data_.WaypointCount = data_.WaypointUploadCount = up_.wpt;
    uploaded_.waypoints = true;
  }
  if (up_.routes) {
    RouteIndex& ri = data_.RouteIndex;
    if (up_.route >= 1 && up_.route <= kMaxRoutes) ri.PointCount[static_cast<std::size_t>(up_.route)] = up_.points;
    ri.RouteCount = std::min(up_.route, kMaxRoutes);
    ri.RecordCount = stats_.received;
    data_.RouteUploadIndex = ri;
    uploaded_.routes = true;
  }
  if (up_.tracks) {
    TrackIndex& ti = data_.TrackIndex;
    up_.segments.Finish(ti);
    ti.RecordCount = stats_.received;
    data_.TrackUploadIndex = ti;
    uploaded_.tracks = true;
  }
  up_.active = false;
  // Comes last, as DumpLines reads the counts set above. uploaded_ is never reset, so the dump
  // keeps listing the kinds that earlier uploads brought.
  Dump();
}

void TransferSide::Dump() const {
  if (dumpPath_.empty()) return;
  // Written aside and renamed, so a reader never sees half a dump.
  const std::string temp = dumpPath_ + ".part";
  {
    // The block closes the stream before the rename, so that the text is written out by then. If
    // the file cannot be opened, the earlier dump stays.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const std::string& line : DumpLines(data_, sel_, uploaded_)) out << line << '\n';
  }
  std::rename(temp.c_str(), dumpPath_.c_str());
}

}  // namespace tess::sim
