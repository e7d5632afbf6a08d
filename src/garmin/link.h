// The Garmin serial link L001 and the request/response step every higher
// layer uses.
//
// A packet on the wire is DLE, id, size, payload, checksum, DLE ETX, with
// every 0x10 among size, payload and checksum sent twice. Exchange discards
// stale input, sends one packet and collects the frames the receiver sends
// back as one group. Timing rules shape a group:
//   - expected frames: where the exchange knows what answers it (an ACK and
//     the records packet after a command, ACK and product data after the
//     product request, the next record after an ACK), the group is complete
//     as soon as they are in, and waits for them up to the silence limit
//     however long the receiver pauses between them or however its bytes
//     are bunched (a busy receiver, a USB adapter's latency timer);
//   - settle: a group of unknown size ends when the line has stayed quiet, at
//     a frame boundary, for as long as the receiver took to start answering
//     (at least 20 ms x SettleFactor);
//   - silence: 1.5 s without a byte ends the read with kTimedOut (-9). Bytes
//     that make no frame (noise, NMEA sentences, an endless DLE stream, a
//     frame that never ends) count toward the same limit: no frame within
//     the silence time plus one longest frame's line time is a time-out too.
// Every wait lets pending events run about ten times a second; a Cancel
// (AbortFlag raised during the wait) ends it with kBrokenOff (-1).
//
// Every received frame's checksum is verified: a bad one is answered with a
// NAK and read again (the receiver resends it), up to three times, after
// which it counts as silence. A NAK from the receiver that names the packet
// just sent makes Exchange send it again, up to three times, after which
// the exchange counts as silence; a NAK of our own NAK, or of another
// packet, is ignored.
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
  // The longest the receiver paused in the last read: before its first byte,
  // between frames or inside one.
  double LastPause = 0.0;
  // The last read met NMEA sentences: the receiver is in NMEA mode.
  bool NmeaSeen = false;
};

// The time on the link's clock (its Clock, else the system's monotonic
// clock), in seconds.
double LinkSeconds(const LinkState& link);

inline constexpr double kSilenceSeconds = 1.5;
// Output that does not drain at all for this long is dropped (SendFrame fails).
inline constexpr double kStuckOutputSeconds = 5.0;
inline constexpr double kMinimumSettleSeconds = 0.02;
inline constexpr int kMaxGroupFrames = 5;
// Re-reads after a bad checksum, and resends after a NAK of the receiver.
inline constexpr int kMaxRetries = 3;

// Fills the id tables and records L001 and A010 in the selection.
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
// with its checksum verified; Size kTimedOut after 1.5 s of silence, when no
// frame came out of what arrived within the bound, on NMEA sentences, or
// after kMaxRetries bad copies; kBrokenOff on a Cancel during the wait.
PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port);
// The same with a shorter wait for the first byte (seconds), for frames that
// may or may not follow.
PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port, double silenceSeconds);

// Reads the frames that answer a send (slots 1..5); Count kTimedOut on
// silence, kBrokenOff on a Cancel. expectedFrames > 0 (with EarlyCompletion
// on) waits for that many frames up to the silence limit, ends with what came
// if they never all do, and completes as soon as they are in and no more
// input waits; a NAK completes it at once. A sixth frame stays in the input.
PacketGroup ReceiveGroup(LinkState& link, SerialPort& port, int expectedFrames = 0);

// The 16-bit payload of an ACK, product request, command, records count or
// transfer-complete packet; an empty payload for any other id.
PacketBuffer ArgumentPayload(const LinkState& link, std::uint8_t pid, int arg1);

// How many frames answer a packet: ACK and records after a transfer command,
// ACK and product data after the product request, one frame otherwise.
int ExpectedFrames(const LinkState& link, std::uint8_t pid, const PacketBuffer& payload);

// Discards waiting input, sends pid with the payload of ArgumentPayload and
// returns the group that answers it: Count kTimedOut also when the output is
// stuck or the receiver NAKs the packet past the retry limit.
PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, int arg1 = 0);
// The same with a payload the caller built (a record, say).
PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, const PacketBuffer& payload);

// The lowest slot 1..Count whose frame is an ACK, or -1 (also for a time-out).
int FindAck(const PacketGroup& group);

// The packet id of a received frame (byte 1).
inline std::uint8_t FrameId(const PacketBuffer& frame) { return frame.Data[1]; }

}  // namespace tess::garmin
