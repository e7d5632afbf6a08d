// The six transfer drivers: download and upload of waypoints, routes and the
// track log between the receiver and InternalData.
//
// Every driver opens the port, runs the Garmin transfer sequence record by
// record, shows its progress in the status line, stops at the next record
// once AbortFlag is set (Cancel, or a receiver that stopped answering) and
// closes the port on every way out. The receiver's side is always ended
// explicitly: Cmnd_Abort_Transfer after every download and after a broken-off
// upload, Pid_Xfer_Cmplt after a complete upload. The downloads follow the
// record count the receiver announces, not its end-of-transfer packet.
//
// Records beyond the capacities of InternalData (1999 waypoints, 79 routes of
// 99 points, 29999 track points, 1536 headers and segments) are acknowledged
// but dropped, never written past a table or into another route's block; the
// drops are counted and told once per transfer, in the status line and with
// a message box.
#pragma once

#include <cstdint>
#include <string>

#include "data/internal_data.h"
#include "data/protocol_selection.h"
#include "garmin/hooks.h"
#include "garmin/link.h"
#include "garmin/serial_port.h"
#include "garmin/transfer_status.h"

namespace tess::garmin {

// A transfer broken off because AbortFlag was set.
inline constexpr std::int32_t kTransferCancelled = -1;
// The receiver stopped answering (its last exchange timed out).
inline constexpr std::int32_t kReceiverSilent = -9;

// Everything a driver works with, owned by the caller.
struct TransferContext {
  LinkState& link;
  SerialPort& port;
  InternalData& data;
  const ProtocolSelection& selection;
  YieldHook& ui;            // yielded to once per record (once per segment in the track upload)
  MessageHook& messages;    // the data-loss and capacity messages
  StatusText& status;
};

// The messages a transfer may show (OK button).
inline constexpr const char* kDataLossMessage =
    "GPS内のデータ不具合もしくは通信エラーのためデータの取りこぼしが発生した可能性があります．";
// The capacity message for `dropped` records of the kind captioned `kind`.
std::string CapacityMessage(const std::string& kind, std::int32_t dropped);
// The same, short, for the status line.
std::string CapacityStatus(std::int32_t dropped);

// Count-only: the announced record count, InternalData untouched. Otherwise
// WaypointCount after the download, kTransferCancelled or kReceiverSilent.
// 0 when the receiver did not acknowledge the request.
std::int32_t DownloadWaypoints(TransferContext& t, int portNumber, bool countOnly);
// Count-only: RecordCount is the announced count. Otherwise a copy of
// RouteIndex, or RouteCount kTransferCancelled / kReceiverSilent (others 0).
RouteIndex DownloadRoutes(TransferContext& t, int portNumber, bool countOnly);
// Count-only: RecordCount is the announced count. Otherwise a copy of
// TrackIndex, or SegmentCount kTransferCancelled / kReceiverSilent.
TrackIndex DownloadTracks(TransferContext& t, int portNumber, bool countOnly);

// WaypointUploadCount sent, kTransferCancelled or kReceiverSilent; 0 (port
// never opened) when there is nothing to send.
std::int32_t UploadWaypoints(TransferContext& t, int portNumber);
// A copy of RouteUploadIndex, or RouteCount kTransferCancelled / kReceiverSilent.
RouteIndex UploadRoutes(TransferContext& t, int portNumber);
// A copy of TrackUploadIndex, or SegmentCount kTransferCancelled / kReceiverSilent.
TrackIndex UploadTracks(TransferContext& t, int portNumber);

}  // namespace tess::garmin
