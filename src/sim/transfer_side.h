// The transfer side of the simulated receiver: it serves its waypoints
// (A100), routes (A200, A201 with D210 links) and track log (A300, A301 with
// D310 headers) in its model's layouts, accepts what a host uploads, and
// honours Cmnd_Abort_Transfer at any point. What it holds lives in an
// InternalData of its own; uploads replace the kind they carry.
#pragma once

#include <cstdint>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "data/track_segments.h"
#include "sim/receiver.h"
#include "sim/sim_data.h"

namespace tess::sim {

inline constexpr std::uint8_t kPidRteHdr = 29;
inline constexpr std::uint8_t kPidRteWptData = 30;
inline constexpr std::uint8_t kPidTrkData = 34;
inline constexpr std::uint8_t kPidWptData = 35;
inline constexpr std::uint8_t kPidRteLinkData = 98;
inline constexpr std::uint8_t kPidTrkHdr = 99;
inline constexpr std::uint16_t kCmndTransferRte = 4;
inline constexpr std::uint16_t kCmndTransferTrk = 6;
inline constexpr std::uint16_t kCmndTransferWpt = 7;

// What the receiver learnt from the uploads so far.
struct UploadStats {
  int announced = 0;        // the record count of the last Pid_Records
  int received = 0;         // records of the last upload
  int completed = 0;        // uploads ended by Pid_Xfer_Cmplt
  int aborted = 0;          // uploads ended by Cmnd_Abort_Transfer
  int ignored = 0;          // placeholder records of a host that were not kept
};

class TransferSide {
 public:
  // data and the receiver it is installed on must outlive it.
  TransferSide(InternalData& data, ProtocolSelection selection, std::string dumpPath = "");

  // Adds the transfer commands and packets to the receiver's tables.
  void Install(Receiver& receiver);

  const ProtocolSelection& Selection() const { return sel_; }
  const UploadStats& Stats() const { return stats_; }

 private:
  void ServeWaypoints(Receiver& r);
  void ServeRoutes(Receiver& r);
  void ServeTracks(Receiver& r);

  void BeginUpload(const Packet& records);
  void OnWaypoint(const Packet& p);
  void OnRouteHeader(const Packet& p);
  void OnRoutePoint(const Packet& p);
  void OnRouteLink(const Packet& p);
  // The first track record of an upload replaces the track log held.
  void StartTracks();
  void OnTrackHeader(const Packet& p);
  void OnTrackPoint(const Packet& p);
  void EndUpload(bool complete);
  void Dump() const;

  InternalData& data_;
  ProtocolSelection sel_;
  std::string dumpPath_;
  UploadStats stats_;
  DumpKinds uploaded_;

  // The upload under way.
  struct Upload {
    bool active = false;
    bool waypoints = false, routes = false, tracks = false;  // kinds seen
    int wpt = 0;
    int route = 0, points = 0;
    int header = 0;
    bool firstTrackPoint = true;
    // Like a receiver's own log; a segment past the last joins the one before.
    TrackIndexBuilder segments{WhenSegmentsFull::JoinLast};
  } up_;
};

}  // namespace tess::sim
