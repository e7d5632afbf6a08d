// The Garmin serial link L001 and the request/response step every higher
// layer uses.
//
// A packet on the wire is DLE, id, size, payload, checksum, DLE ETX, with
// every 0x10 among size, payload and checksum sent twice. Exchange discards
// stale input, sends one packet and collects the frames the receiver sends
// back as one group. Two timing rules shape a group:
//   - silence: 1.5 s without a byte ends the read with kTimedOut (-9);
//   - settle: the group ends when the line has stayed quiet, at a frame
//     boundary, for as long as the receiver took to start answering (at least
//     20 ms x SettleFactor). This keeps an ACK and the data packet behind it
//     in one group.
// On top of that a group is complete as soon as the frames the exchange
// expects have arrived (an ACK and the records packet after a command, the
// next record after an ACK, ...), so a transfer runs at the speed of the line
// and the settle rule is only the limit of the wait.
//
// Every received frame's checksum is verified: a bad one is answered with a
// NAK and read again (the receiver resends it), up to three times, after
// which it counts as silence. A NAK from the receiver makes Exchange send its
// packet again, up to three times.
#pragma once

#include <cstdint>

#include "data/protocol_selection.h"
#include "garmin/hooks.h"
#include "garmin/packet.h"
#include "garmin/serial_port.h"

namespace tess::garmin {

inline constexpr std::uint8_t kPidAck = 6;
inline constexpr std::uint8_t kPidNak = 21;
inline constexpr std::uint8_t kPidProtocolArray = 253;
inline constexpr std::uint8_t kPidProductRequest = 254;
inline constexpr std::uint8_t kPidProductData = 255;
inline constexpr std::uint8_t kPidExtProductData = 248;

inline constexpr std::uint8_t kDle = 0x10;
inline constexpr std::uint8_t kEtx = 0x03;

// Packet ids of L001, filled by InitProtocolTables.
struct PacketIdTable {
  std::uint8_t Pid_Command_Data = 0;
  std::uint8_t Pid_Xfer_Cmplt = 0;
  std::uint8_t Pid_Date_Time_Data = 0;
  std::uint8_t Pid_Position_Data = 0;
  std::uint8_t Pid_Prx_Wpt_Data = 0;
  std::uint8_t Pid_Records = 0;
  std::uint8_t Pid_Rte_Hdr = 0;
  std::uint8_t Pid_Rte_Wpt_Data = 0;
  std::uint8_t Pid_Almanac_Data = 0;
  std::uint8_t Pid_Trk_Data = 0;
  std::uint8_t Pid_Wpt_Data = 0;
  std::uint8_t Pid_Pvt_Data = 0;
  std::uint8_t Pid_Rte_Link_Data = 0;
  std::uint8_t Pid_Trk_Hdr = 0;
};

// Command ids of A010 (the payload of a Pid_Command_Data packet).
struct CommandIdTable {
  std::uint16_t Cmnd_Abort_Transfer = 0;
  std::uint16_t Cmnd_Transfer_Alm = 0;
  std::uint16_t Cmnd_Transfer_Posn = 0;
  std::uint16_t Cmnd_Transfer_Prx = 0;
  std::uint16_t Cmnd_Transfer_Rte = 0;
  std::uint16_t Cmnd_Transfer_Time = 0;
  std::uint16_t Cmnd_Transfer_Trk = 0;
  std::uint16_t Cmnd_Transfer_Wpt = 0;
  std::uint16_t Cmnd_Turn_Off_Pwr = 0;
  std::uint16_t Cmnd_Start_Pvt_Data = 0;
  std::uint16_t Cmnd_Stop_Pvt_Data = 0;
};

// The monotonic clock of the receive timing (10 ms resolution or better).
class LinkClock {
 public:
  virtual ~LinkClock() = default;
  virtual double Seconds() const = 0;
};

// What the link keeps from start to exit; one instance, owned by the window
// model and passed by reference.
struct LinkState {
  PacketIdTable PacketIds;
  CommandIdTable CommandIds;
  // Set by Cancel and by the transfer drivers on a time-out; tested by the
  // drivers once per record.
  bool AbortFlag = false;
  // Scales the 20 ms minimum settle time; 0 is taken as 1.0 on the first receive.
  float SettleFactor = 0.0f;
  // Complete a group once the expected frames are in (off: the settle rule alone).
  bool EarlyCompletion = true;
  // Runs pending events while output drains; may be null.
  YieldHook* Yield = nullptr;
  // The clock of the timing rules; null: the system's monotonic clock.
  const LinkClock* Clock = nullptr;
  // The settle time of the last group read, in seconds (what the receiver
  // took to start answering, at least the minimum).
  double LastSettle = 0.0;
};

inline constexpr double kSilenceSeconds = 1.5;
// Output that does not drain at all for this long is dropped (SendFrame fails).
inline constexpr double kStuckOutputSeconds = 5.0;
inline constexpr double kMinimumSettleSeconds = 0.02;
inline constexpr int kMaxGroupFrames = 5;
// Re-reads after a bad checksum, and resends after a NAK of the receiver.
inline constexpr int kMaxRetries = 3;

// Fills the id tables and records "L001" and "A010" in the selection.
void InitProtocolTables(LinkState& link, ProtocolSelection& selection);

// Opens and closes port number n; true when both succeed. Leaves it closed.
bool TestPort(SerialPort& port, int portNumber);
// Opens port n with settings (empty: "9600,N,8,1") and discards both buffers.
// False when the port cannot be opened.
bool OpenPort(SerialPort& port, int portNumber, const std::string& settings = "");
// Closes the port if it is open.
void ClosePort(SerialPort& port);

// Frames and writes one packet (payload.Size 0..255), then waits, yielding,
// until the output has drained. False when the write fails or the line is stuck.
bool SendFrame(LinkState& link, SerialPort& port, std::uint8_t pid, const PacketBuffer& payload);

// Reads one whole frame (DLE .. ETX, stuffing removed, Size = Data[2] + 6)
// with its checksum verified; Size kTimedOut after 1.5 s of silence, for a
// frame too long for the buffer, or after kMaxRetries bad copies.
PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port);
// The same with a shorter wait for the first byte (seconds), for frames that
// may or may not follow.
PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port, double silenceSeconds);

// Reads the frames that answer a send (slots 1..5); Count kTimedOut on
// silence. expectedFrames > 0 completes the group as soon as that many
// frames are in and no more input waits (with EarlyCompletion on). A sixth
// frame stays in the input.
PacketGroup ReceiveGroup(LinkState& link, SerialPort& port, int expectedFrames = 0);

// The 16-bit payload of an ACK, product request, command, records count or
// transfer-complete packet; an empty payload for any other id.
PacketBuffer ArgumentPayload(const LinkState& link, std::uint8_t pid, int arg1);

// How many frames answer a packet: ACK and records after a transfer command,
// ACK and product data after the product request, one frame otherwise.
int ExpectedFrames(const LinkState& link, std::uint8_t pid, const PacketBuffer& payload);

// Discards waiting input, sends pid with the payload of ArgumentPayload and
// returns the group that answers it.
PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, int arg1 = 0);
// The same with a payload the caller built (a record, say).
PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, const PacketBuffer& payload);

// The lowest slot 1..Count whose frame is an ACK, or -1 (also for a time-out).
int FindAck(const PacketGroup& group);

// The packet id of a received frame (byte 1).
inline std::uint8_t FrameId(const PacketBuffer& frame) { return frame.Data[1]; }

}  // namespace tess::garmin
