/*
 * Plays the receiver's side of the link on times passed in by the caller. Feed() collects frames,
 * OnFrame() answers them and runs the handler for their packet id, and handlers queue replies with
 * Send(). SendNext() lets one packet out at a time and OnAck() releases the next. Transmit() and
 * Schedule() stamp each byte with its due time, and TakeDue() hands over those that are due.
 * Feed() and TakeDue() both set the current time, so their times must not run backwards.
 */
#include "sim/receiver.h"

#include <algorithm>
#include <bit>
#include <ctime>
#include <stdexcept>

#include "sim/nmea.h"
#include "text/calendar.h"

namespace tess::sim {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr auto kStrictResendAfter = milliseconds(1000);
constexpr int kStrictResends = 3;

std::vector<std::uint8_t> Le16(unsigned value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>((value >> 8) & 0xFF)};
}

void AppendDouble(std::vector<std::uint8_t>& out, double value) {
  // Low byte first on any machine: 1.0 is 0x3FF0000000000000 and goes out as six zero bytes, F0,
  // 3F.
  auto bits = std::bit_cast<std::uint64_t>(value);
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF));
}

// D600: the receiver's clock, in UTC.
Packet DateTimePacket() {
  const text::DateTime utc = text::DateTimeFromSeconds(std::time(nullptr));
  std::vector<std::uint8_t> p;
  p.push_back(static_cast<std::uint8_t>(utc.month));
  p.push_back(static_cast<std::uint8_t>(utc.day));
  // Year and hour take two bytes and the other fields one, eight in all; 2024 = 0x07E8 goes out as
  // E8 07.
  auto year = Le16(static_cast<unsigned>(utc.year));
  p.insert(p.end(), year.begin(), year.end());
  auto hour = Le16(static_cast<unsigned>(utc.hour));
  p.insert(p.end(), hour.begin(), hour.end());
  p.push_back(static_cast<std::uint8_t>(utc.minute));
  p.push_back(static_cast<std::uint8_t>(utc.second));
  return {kPidDateTimeData, p};
}

// D700: the last fix, latitude and longitude in radians (Tokyo station).
Packet PositionPacket() {
  constexpr double kPi = 3.14159265358979323846;
  std::vector<std::uint8_t> p;
  AppendDouble(p, 35.681236 * kPi / 180.0);
  AppendDouble(p, 139.767125 * kPi / 180.0);
  return {kPidPositionData, p};
}

}  // namespace

Receiver::Receiver(SimOptions options) : options_(std::move(options)), noiseRng_(options_.seed) {
  const ModelInfo* m = FindModel(options_.model);
  if (m == nullptr) throw std::invalid_argument("unknown model \"" + options_.model + "\"");
  model_ = *m;
  InstallIdentification();
}

std::int16_t Receiver::ProductId() const { return options_.productId.value_or(model_.productId); }

std::vector<std::string> Receiver::Texts() const {
  return options_.description.empty() ? model_.texts : options_.description;
}

void Receiver::Handle(std::uint8_t pid, PacketHandler handler) { handlers_[pid] = std::move(handler); }

void Receiver::HandleCommand(std::uint16_t command, CommandHandler handler) {
  commands_[command] = std::move(handler);
}

void Receiver::InstallIdentification() {
  Handle(kPidProductRequest, [](Receiver& r, const Packet&) {
    std::vector<std::uint8_t> p = Le16(static_cast<std::uint16_t>(r.ProductId()));
    auto version = Le16(static_cast<std::uint16_t>(r.model_.softwareVersion));
    p.insert(p.end(), version.begin(), version.end());
    for (const auto& text : r.Texts()) {
      p.insert(p.end(), text.begin(), text.end());
      p.push_back(0);
    }
    r.Send({kPidProductData, p});
    // The capability array follows once the host has ACKed the product data.
    if (!r.model_.protocols.empty()) r.Send({kPidProtocolArray, ProtocolArrayPayload(r.model_)});
  });
  Handle(kPidCommandData, [](Receiver& r, const Packet& p) { r.OnCommandPacket(p); });
  HandleCommand(kCmndAbortTransfer, [](Receiver& r, std::uint16_t) { r.ClearQueue(); });
  HandleCommand(kCmndTransferTime, [](Receiver& r, std::uint16_t) { r.Send(DateTimePacket()); });
  HandleCommand(kCmndTransferPosn, [](Receiver& r, std::uint16_t) { r.Send(PositionPacket()); });
  HandleCommand(kCmndStartPvtData, [](Receiver&, std::uint16_t) {});
  HandleCommand(kCmndStopPvtData, [](Receiver&, std::uint16_t) {});
  // The ACK of this command is already scheduled when the handler runs, so the silence starts
  // after it.
  HandleCommand(kCmndTurnOffPwr, [](Receiver& r, std::uint16_t) { r.FallSilent(); });
}

void Receiver::OnCommandPacket(const Packet& packet) {
  // The packet was ACKed before this runs, so a short payload or an unknown command is
  // acknowledged and then ignored.
  if (packet.payload.size() < 2) return;
  auto command = static_cast<std::uint16_t>(packet.payload[0] | (packet.payload[1] << 8));
  auto it = commands_.find(command);
  if (it != commands_.end()) it->second(*this, command);
}

void Receiver::Send(Packet packet) {
  queue_.push_back({std::move(packet), {}});
  if (!awaiting_) SendNext();
}

void Receiver::AfterAcks(std::function<void(Receiver&)> then) {
  queue_.push_back({std::nullopt, std::move(then)});
  if (!awaiting_) SendNext();
}

void Receiver::ClearQueue() {
  // Steps from AfterAcks() are dropped uncounted and do not run. Bytes already scheduled in out_
  // still go out.
  if (awaiting_) ++stats_.abandoned;
  for (const auto& item : queue_) {
    if (item.packet) ++stats_.abandoned;
  }
  awaiting_.reset();
  queue_.clear();
}

void Receiver::SendNext() {
  while (!awaiting_ && !queue_.empty()) {
    // The item leaves the queue before it is used, because a step may itself call Send() or
    // ClearQueue(). If the step sends a packet, awaiting_ is set and the loop ends; otherwise the
    // next item follows at once.
    QueueItem item = std::move(queue_.front());
    queue_.pop_front();
    if (item.packet) {
      awaiting_ = std::move(item.packet);
      awaitingResends_ = 0;
      Transmit(*awaiting_, false);
      // Taken after Transmit(), which moves lineFree_ to the end of the packet, so a slow line
      // does not eat into the resend time.
      awaitingSince_ = std::max(now_, lineFree_);
    } else if (item.then) {
      item.then(*this);
    }
  }
}

void Receiver::Transmit(const Packet& packet, bool control) {
  if (silent_) return;
  ++stats_.packetsSent;
  lastSent_ = packet;
  std::optional<std::size_t> corrupt;
  if (!control) {
    ++dataPacketsSent_;
    if (options_.corruptEvery > 0 && dataPacketsSent_ % options_.corruptEvery == 0) {
      corrupt = static_cast<std::size_t>(dataPacketsSent_);
    }
  }
  // The lost packet is counted and kept in lastSent_, so a NAK or a strict resend can bring it
  // back, but it takes no line time and is not logged.
  if (options_.dropPacket > 0 && !dropped_ && stats_.packetsSent == options_.dropPacket) {
    dropped_ = true;
    return;
  }
  std::vector<std::uint8_t> wire;
  for (std::uint8_t b : EncodeFrame(packet, corrupt)) {
    for (std::uint8_t n : Noisy(b)) wire.push_back(n);
  }
  // Starting no earlier than lineFree_ keeps out_ in time order, which TakeDue() relies on.
  Time t = std::max({now_, lineFree_, answerAt_});
  // A receiver still busy pauses before its packets; its ACKs go out at once.
  if (!control) t += milliseconds(options_.ackGapMs);
  if (log_) log_("D>H", wire, t);
  Schedule(wire, t);
}

void Receiver::Schedule(const std::vector<std::uint8_t>& bytes, Time from) {
  // Ten bits per byte, start and stop bit included: 9600 baud gives 1041 microseconds, the
  // fraction cut off.
  const auto byteTime = options_.baud > 0 ? microseconds(10'000'000 / options_.baud) : microseconds(0);
  Time t = from;
  for (std::uint8_t b : bytes) {
    t += byteTime;
    out_.emplace_back(t, b);
  }
  lineFree_ = t;
}

std::vector<std::uint8_t> Receiver::Noisy(std::uint8_t byte) {
  if (options_.noise <= 0.0) return {byte};
  std::uniform_real_distribution<double> chance(0.0, 1.0);
  if (chance(noiseRng_) >= options_.noise) return {byte};
  std::uniform_int_distribution<int> pick(0, 255);
  // Nearly a third each: one bit flipped, the byte lost, or a random byte put in front of it.
  switch (pick(noiseRng_) % 3) {
    case 0: return {static_cast<std::uint8_t>(byte ^ (1u << (pick(noiseRng_) % 8)))};
    case 1: return {};
    default: return {static_cast<std::uint8_t>(pick(noiseRng_)), byte};
  }
}

void Receiver::EmitNmea(Time now) {
  if (!options_.nmea || now < nextNmea_) return;
  const text::DateTime utc = text::DateTimeFromSeconds(std::time(nullptr));
  const std::string text = NmeaSentences(utc);
  std::vector<std::uint8_t> bytes;
  for (char c : text) {
    for (std::uint8_t n : Noisy(static_cast<std::uint8_t>(c))) bytes.push_back(n);
  }
  Schedule(bytes, std::max(now, lineFree_));
  // Counted from now, not from the last due time, so a late caller gets one set and not a burst of
  // missed ones.
  nextNmea_ = now + milliseconds(1000);
}

Receiver::Time Receiver::Released(Time t) const {
  if (options_.chunkMs <= 0) return t;
  const auto chunk = duration_cast<Clock::duration>(milliseconds(options_.chunkMs));
  const auto since = t.time_since_epoch();
  // Rounds up to a multiple of the chunk, and a time already on one stays: with 16 ms, 33 becomes
  // 48 and 32 stays 32.
  return Time((since + chunk - Clock::duration(1)) / chunk * chunk);
}

void Receiver::Feed(std::uint8_t byte, Time now) {
  for (std::uint8_t b : Noisy(byte)) FeedClean(b, now);
}

void Receiver::FeedClean(std::uint8_t byte, Time now) {
  now_ = now;
  const auto byteTime = options_.baud > 0 ? microseconds(10'000'000 / options_.baud) : microseconds(0);
  // Bytes handed in together still cross the line one after another: ten bytes at 9600 baud with
  // the same time end 10.41 ms later.
  inLineFree_ = std::max(inLineFree_, now) + byteTime;
  if (auto frame = parser_.Feed(byte)) {
    // The frame is whole once its last byte has crossed the line; the answer
    // starts after the think time.
    now_ = std::max(now, inLineFree_);
    answerAt_ = now_ + milliseconds(options_.latencyMs);
    OnFrame(*frame, now_);
  }
}

void Receiver::OnFrame(const ReceivedFrame& frame, Time now) {
  // Kept and logged before the checks below, so frames with a bad checksum or sent to a silent
  // receiver are included.
  hostFrames_.push_back(frame.wire);
  if (log_) log_("H>D", frame.wire, now);
  // In NMEA mode the receiver does not speak the Garmin protocol at all.
  if (silent_ || options_.nmea) return;
  const std::uint8_t pid = frame.packet.pid;
  if (!frame.checksumOk) {
    ++stats_.badFrames;
    Transmit({kPidNak, Le16(pid)}, true);
    return;
  }
  ++stats_.packetsReceived;
  // With silentAfter 3 the fourth good frame is still counted, then ends all answers; the host's
  // ACKs and NAKs count too.
  if (options_.silentAfter > 0 && stats_.packetsReceived > options_.silentAfter) {
    silent_ = true;
    return;
  }
  if (pid == kPidAck) {
    OnAck(frame.packet.payload.empty() ? 0 : frame.packet.payload[0]);
    return;
  }
  if (pid == kPidNak) {
    ++stats_.naksReceived;
    // The host missed our last packet: send it again.
    if (lastSent_) {
      ++stats_.resends;
      // A copy, because Transmit() assigns its argument to lastSent_. The last frame may have been
      // an ACK or NAK, which goes out again without the pause.
      Packet again = *lastSent_;
      Transmit(again, again.pid == kPidAck || again.pid == kPidNak);
    }
    return;
  }
  // A new packet while ours waits for its ACK: the host has moved on.
  if (Busy()) ClearQueue();
  // The ACK is scheduled first and takes its line time, so whatever the handler sends comes after
  // it.
  Transmit({kPidAck, Le16(pid)}, true);
  auto it = handlers_.find(pid);
  if (it != handlers_.end()) it->second(*this, frame.packet);
}

void Receiver::OnAck(std::uint8_t pid) {
  // An ACK for another id, or one that comes when nothing waits, must not release the next packet.
  if (!awaiting_ || awaiting_->pid != pid) return;
  awaiting_.reset();
  SendNext();
}

std::vector<std::uint8_t> Receiver::TakeDue(Time now) {
  now_ = now;
  // Strict mode: a packet left without its ACK goes out again.
  if (options_.strict && awaiting_ && now - awaitingSince_ >= kStrictResendAfter && !silent_) {
    // Up to three resends follow the first sending; when the last also times out, the packet and
    // the queue behind it are given up.
    if (awaitingResends_ < kStrictResends) {
      ++awaitingResends_;
      ++stats_.resends;
      answerAt_ = now;
      Packet again = *awaiting_;
      Transmit(again, false);
      awaitingSince_ = std::max(now, lineFree_);
    } else {
      ClearQueue();
    }
  }
  // Runs before the loop, so on an unpaced, unchunked line the sentences leave in this same call.
  EmitNmea(now);
  std::vector<std::uint8_t> due;
  while (!out_.empty() && Released(out_.front().first) <= now) {
    due.push_back(out_.front().second);
    out_.pop_front();
  }
  return due;
}

std::optional<Receiver::Time> Receiver::NextDue() const {
  // The earliest of the next byte, the next NMEA set and the next resend. TakeDue() is what
  // produces the last two, so the caller must call it then even if out_ is empty.
  std::optional<Time> next;
  if (!out_.empty()) next = Released(out_.front().first);
  if (options_.nmea && (!next || nextNmea_ < *next)) next = nextNmea_;
  // A receiver gone silent sends nothing again, so no resend is due.
  if (options_.strict && awaiting_ && !silent_) {
    Time resend = awaitingSince_ + kStrictResendAfter;
    if (!next || resend < *next) next = resend;
  }
  return next;
}

}  // namespace tess::sim
