// The protocol engine of the simulated receiver, free of threads and devices:
// bytes from the host go in with the time they arrived, bytes for the host come
// out when they are due. A real receiver works stop-and-wait: it ACKs (or NAKs)
// every frame at once and sends its own packets one at a time, each after the
// host's ACK of the one before.
//
// Behaviour is a table of handlers per packet id and per command id. The base
// receiver fills in identification (product request, time, position, PVT
// stop); the transfer side adds its commands and packets with Handle() and
// HandleCommand() and sends its records with Send().
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "sim/framing.h"
#include "sim/models.h"

namespace tess::sim {

// Packet ids the receiver itself speaks.
inline constexpr std::uint8_t kPidAck = 6;
inline constexpr std::uint8_t kPidCommandData = 10;
inline constexpr std::uint8_t kPidXferCmplt = 12;
inline constexpr std::uint8_t kPidDateTimeData = 14;
inline constexpr std::uint8_t kPidPositionData = 17;
inline constexpr std::uint8_t kPidRecords = 27;
inline constexpr std::uint8_t kPidNak = 21;
inline constexpr std::uint8_t kPidProtocolArray = 253;
inline constexpr std::uint8_t kPidProductRequest = 254;
inline constexpr std::uint8_t kPidProductData = 255;

inline constexpr std::uint16_t kCmndAbortTransfer = 0;
inline constexpr std::uint16_t kCmndTransferPosn = 2;
inline constexpr std::uint16_t kCmndTransferTime = 5;
inline constexpr std::uint16_t kCmndTurnOffPwr = 8;
inline constexpr std::uint16_t kCmndStartPvtData = 49;
inline constexpr std::uint16_t kCmndStopPvtData = 50;

struct SimOptions {
  std::string model = "etrex";
  std::optional<std::int16_t> productId;  // overrides the model's
  std::vector<std::string> description;   // overrides the model's texts when not empty
  int baud = 0;               // 0: bytes go out at once; else paced as a line at this rate
  int latencyMs = 0;          // think time before each answer
  int corruptEvery = 0;       // every Nth packet sent (ACK/NAK aside) carries a flipped byte
  int dropPacket = 0;         // the Nth packet sent (counting all) is lost, once
  int silentAfter = 0;        // after N packets received the receiver answers nothing more
  bool strict = false;        // resend a packet not ACKed within a second, up to three times
  // The real world between the receiver and the host.
  int ackGapMs = 0;           // pause before each packet (not ACK/NAK): after its ACK, or after the host's ACK
  int chunkMs = 0;            // bytes reach the host in bursts every MS (a USB adapter's latency timer)
  bool nmea = false;          // in NMEA mode: sentences every second, Garmin packets ignored
  double noise = 0.0;         // chance per byte, both ways, of a flipped bit, a lost or an inserted byte
  unsigned seed = 1;          // of the noise
};

// What the receiver saw and did, for tests and the log.
struct ReceiverStats {
  int packetsReceived = 0;    // frames from the host with a good checksum
  int badFrames = 0;          // frames from the host that were NAKed
  int naksReceived = 0;
  int packetsSent = 0;        // frames sent, ACK/NAK and resends included
  int resends = 0;            // packets sent again (after a NAK or a strict time-out)
  int abandoned = 0;          // packets never ACKed because the host moved on or gave up
};

class Receiver {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  using PacketHandler = std::function<void(Receiver&, const Packet&)>;
  using CommandHandler = std::function<void(Receiver&, std::uint16_t command)>;
  // dir is "H>D" or "D>H"; wire holds the frame's bytes as on the line.
  using LogSink = std::function<void(const char* dir, const std::vector<std::uint8_t>& wire, Time when)>;

  // Throws std::invalid_argument for an unknown model.
  explicit Receiver(SimOptions options);

  const ModelInfo& Model() const { return model_; }
  std::int16_t ProductId() const;
  std::vector<std::string> Texts() const;

  // The table of behaviour. A packet handler runs after the receiver has ACKed
  // the packet; the Pid_Command_Data handler dispatches to command handlers.
  void Handle(std::uint8_t pid, PacketHandler handler);
  void HandleCommand(std::uint16_t command, CommandHandler handler);

  // Queues a packet: it goes out when the packets queued before it are ACKed.
  void Send(Packet packet);
  // Calls then() once the host has ACKed everything queued so far (at once
  // when nothing waits), so a transfer can run step by step.
  void AfterAcks(std::function<void(Receiver&)> then);
  // Drops the queue and the packet that waits for its ACK (Cmnd_Abort_Transfer).
  void ClearQueue();
  // From now on the receiver answers nothing (switched off, cable pulled).
  void FallSilent() { silent_ = true; }
  // True while a packet waits for its ACK or the queue holds more.
  bool Busy() const { return awaiting_.has_value() || !queue_.empty(); }

  // The I/O side.
  void Feed(std::uint8_t byte, Time now);
  // The bytes due by now, in order.
  std::vector<std::uint8_t> TakeDue(Time now);
  // When something is next due (a byte or a strict resend), if anything is.
  std::optional<Time> NextDue() const;

  void SetLogSink(LogSink sink) { log_ = std::move(sink); }
  const ReceiverStats& Stats() const { return stats_; }
  // Every frame the host sent, as it came on the line.
  const std::vector<std::vector<std::uint8_t>>& HostFrames() const { return hostFrames_; }

 private:
  void OnFrame(const ReceivedFrame& frame, Time now);
  void OnCommandPacket(const Packet& packet);
  void InstallIdentification();
  // Puts a frame on the line after the answer's think time.
  void Transmit(const Packet& packet, bool control);
  // Puts bytes on the line from `from` on, paced at the line's rate.
  void Schedule(const std::vector<std::uint8_t>& bytes, Time from);
  // One byte from the host, after the line's noise.
  void FeedClean(std::uint8_t byte, Time now);
  void SendNext();
  void OnAck(std::uint8_t pid);
  // Line noise on one byte: none, flipped, dropped or preceded by a stray byte.
  std::vector<std::uint8_t> Noisy(std::uint8_t byte);
  // The NMEA sentences of one second, queued when due.
  void EmitNmea(Time now);
  // When a byte due at t reaches the host: the next burst of a chunked line.
  Time Released(Time t) const;

  SimOptions options_;
  ModelInfo model_;
  FrameParser parser_;
  std::map<std::uint8_t, PacketHandler> handlers_;
  std::map<std::uint16_t, CommandHandler> commands_;

  // A queued packet, or a step to run once everything before it is ACKed.
  struct QueueItem {
    std::optional<Packet> packet;
    std::function<void(Receiver&)> then;
  };
  std::deque<QueueItem> queue_;
  std::optional<Packet> awaiting_;
  Time awaitingSince_{};
  int awaitingResends_ = 0;
  std::optional<Packet> lastSent_;

  // Output schedule: each byte with the time it is due on the line.
  std::deque<std::pair<Time, std::uint8_t>> out_;
  Time lineFree_{};      // when the outgoing line is free again
  Time inLineFree_{};    // when the incoming bytes so far have crossed the line
  Time answerAt_{};      // earliest start of the answer being built
  Time now_{};

  std::mt19937 noiseRng_;
  Time nextNmea_{};

  int dataPacketsSent_ = 0;
  bool dropped_ = false;
  bool silent_ = false;
  ReceiverStats stats_;
  std::vector<std::vector<std::uint8_t>> hostFrames_;
  LogSink log_;
};

}  // namespace tess::sim
