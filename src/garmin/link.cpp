#include "garmin/link.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <thread>

#include "garmin/fields.h"
#include "garmin/nmea_watch.h"

namespace tess::garmin {
namespace {

// Poll time-outs stay short so the timing rules hold to a few milliseconds.
int WaitMs(double seconds) { return std::clamp(static_cast<int>(std::ceil(seconds * 1000.0)), 1, 50); }

// The longest sleep while the rest of a frame gathers. Bytes that arrive
// during it are only seen, and timed, when it ends, so it bounds how late a
// byte can be noted: the silence and settle timing stay within a few ms.
inline constexpr double kGatherSeconds = 0.005;
// A sleep ends this much early at least: waking takes a little while.
inline constexpr double kWakeMargin = 0.0003;
// The longest frame on the wire: size, payload and checksum all doubled.
inline constexpr int kLongestWireFrame = 2 + 2 * (1 + 255 + 1) + 2;
// How often a wait lets pending events run (a click on Cancel).
inline constexpr double kYieldSeconds = 0.1;

// The timing of one read: when it began, the last byte seen, the settle
// time, the bound on bytes that make no frame, and the Cancel watch.
struct ReadTiming {
  ReadTiming(const LinkState& link, const SerialPort& port, double silenceSeconds, bool watchAbort)
      : start(LinkSeconds(link)),
        last(start),
        silence(silenceSeconds),
        frameLine(kLongestWireFrame * CharacterSeconds(port.Settings())),
        armed(watchAbort),
        lastYield(start) {
    Restart(start);
  }
  // A frame came (or a NAK went out): the next one has the whole bound again.
  void Restart(double now) { deadline = now + silence + frameLine; }

  double start;
  double last;
  double settle = -1.0;  // unknown until the first byte
  double pause = 0.0;    // the longest gap before a byte
  double silence;
  double frameLine;      // the line time of the longest frame
  double deadline = 0;   // no frame by then: what arrives is not one
  bool armed;            // a Cancel during this read ends it
  double lastYield;
  NmeaWatch nmea;
};

enum class FrameOutcome { Complete, Broken, Silence, Nmea, BrokenOff };

void TakeSettleFactor(LinkState& link) {
  if (link.SettleFactor == 0.0f) link.SettleFactor = 1.0f;
}

// Every kYieldSeconds of a watched read: let events run; true once Cancel was clicked.
bool Interrupted(LinkState& link, ReadTiming& timing, double now) {
  if (!timing.armed || now - timing.lastYield < kYieldSeconds) return false;
  timing.lastYield = now;
  if (link.Yield != nullptr) link.Yield->Yield();
  return link.AbortFlag;
}

// Records the arrival of a byte. The first byte fixes the settle time at the
// receiver's delay in answering; a pause inside a frame that is longer than
// that stretches it, as a new wait measured from the last activity would.
void NoteByte(ReadTiming& timing, const LinkState& link, bool insideFrame) {
  const double now = LinkSeconds(link);
  const double gap = now - timing.last;
  timing.pause = std::max(timing.pause, gap);
  if (timing.settle < 0) {
    timing.settle = std::max(gap, kMinimumSettleSeconds * static_cast<double>(link.SettleFactor));
  } else if (insideFrame && gap > timing.settle) {
    timing.settle = gap;
  }
  timing.last = now;
}

// How the rest of a frame is waited for. Its opening bytes are each taken on
// arrival; once the size byte is in, the link sleeps while the bytes the
// frame still needs cross the line, instead of waking for every one of them.
struct Gathering {
  double opened = 0;  // when the opening DLE was read
  int bytes = 0;      // wire bytes of the frame read so far
  bool on = true;     // off after a sleep in which nothing came: the sender paused

  void Note(const ReadTiming& timing) {
    if (bytes++ == 0) opened = timing.last;
  }

  // How long to sleep before reading again (0: wait for the next byte). The
  // frame needs at least Data[2] + 6 - k more bytes (stuffing only adds to
  // them); the sleep ends a byte (and at least kWakeMargin) short of that,
  // so the last byte is caught on arrival and an early completion loses
  // nothing. The pace is the one seen since the opening DLE; the port caps
  // the sleep at its own line rate, the pace covers a sender faster than
  // that (a pseudo-terminal knows no line rate).
  double Seconds(const ReadTiming& timing, const PacketBuffer& frame, std::size_t k, double quiet) const {
    if (!on || k < 3 || bytes < 3) return 0;
    const std::size_t whole = frame.Data[2] + 6u;
    if (k >= whole) return 0;
    const double pace = (timing.last - opened) / (bytes - 1);
    const double wanted = static_cast<double>(whole - k) * pace - std::max(pace, kWakeMargin);
    return std::min({wanted, kGatherSeconds, timing.settle / 2, timing.silence - quiet});
  }
};

// Reads the bytes of one frame into frame (DLE .. ETX, stuffing removed).
// Bytes before the opening DLE are not a frame: they are skipped, watched
// for NMEA sentences, and count toward the silence bound like silence does.
FrameOutcome ReadFrameBytes(LinkState& link, SerialPort& port, ReadTiming& timing, PacketBuffer& frame) {
  std::size_t k = 0;
  bool pendingDle = false;
  bool overflow = false;
  Gathering gathering;
  for (;;) {
    if (auto b = port.ReadByte()) {
      NoteByte(timing, link, k > 0);
      if (timing.last > timing.deadline) return FrameOutcome::Silence;
      if (Interrupted(link, timing, timing.last)) return FrameOutcome::BrokenOff;
      if (k == 0 && !overflow && *b != kDle) {
        if (timing.nmea.Feed(*b)) return FrameOutcome::Nmea;
        continue;
      }
      gathering.Note(timing);
      if (*b == kDle && pendingDle) {  // the second byte of a doubled DLE
        pendingDle = false;
        continue;
      }
      const bool end = *b == kEtx && pendingDle;
      if (k >= kFrameCapacity) {
        overflow = true;  // too long for any frame: read it to its end, keep nothing
      } else {
        frame.Data[k] = *b;
      }
      if (end) {
        if (overflow) return FrameOutcome::Broken;
        frame.Size = static_cast<std::int16_t>(frame.Data[2] + 6);
        return FrameOutcome::Complete;
      }
      pendingDle = *b == kDle;
      ++k;
      continue;
    }
    const double now = LinkSeconds(link);
    const double quiet = now - timing.last;
    if (quiet > timing.silence || now > timing.deadline || !port.IsOpen()) return FrameOutcome::Silence;
    if (Interrupted(link, timing, now)) return FrameOutcome::BrokenOff;
    if (const double sleep = gathering.Seconds(timing, frame, k, quiet); sleep > 0) {
      const std::size_t whole = frame.Data[2] + 6u;
      gathering.on = port.WaitForBytes(static_cast<int>(whole - k) - 1, sleep);
    } else {
      port.WaitForInput(WaitMs(std::min(timing.silence - quiet, kYieldSeconds)));
      gathering.on = true;
    }
  }
}

// A frame is sound when it opens with DLE, its length matches its size byte
// and id, size, payload and checksum add up to 0 modulo 256.
bool FrameIsSound(const PacketBuffer& frame) {
  if (frame.Size < 6 || frame.Data[0] != kDle) return false;
  const std::size_t n = frame.Data[2];
  if (n + 5 >= kFrameCapacity || frame.Data[n + 5] != kEtx || frame.Data[n + 4] != kDle) return false;
  unsigned sum = 0;
  for (std::size_t i = 1; i <= n + 3; ++i) sum += frame.Data[i];
  return (sum & 0xFFu) == 0;
}

PacketBuffer Ended(std::int16_t why) {
  PacketBuffer f;
  f.Size = why;
  return f;
}

// One frame with its checksum verified: a bad copy is NAKed and read again.
PacketBuffer ReadVerifiedFrame(LinkState& link, SerialPort& port, ReadTiming& timing) {
  for (int attempt = 0;; ++attempt) {
    PacketBuffer frame;
    const FrameOutcome outcome = ReadFrameBytes(link, port, timing, frame);
    if (outcome == FrameOutcome::BrokenOff) return Ended(kBrokenOff);
    if (outcome == FrameOutcome::Nmea) link.NmeaSeen = true;
    if (outcome == FrameOutcome::Silence || outcome == FrameOutcome::Nmea) return Ended(kTimedOut);
    if (outcome == FrameOutcome::Complete && FrameIsSound(frame)) return frame;
    if (attempt >= kMaxRetries) return Ended(kTimedOut);
    SendFrame(link, port, kPidNak, EncodeInt16(static_cast<std::int16_t>(FrameId(frame))));
    timing.last = LinkSeconds(link);
    timing.Restart(timing.last);
  }
}

PacketGroup EndedGroup(std::int16_t why) {
  PacketGroup g;
  g.Count = why;
  return g;
}

// The packet a NAK names (its first payload byte), or -1 when it names none.
int NakedPid(const PacketBuffer& nak) { return nak.Data[2] >= 1 ? nak.Data[3] : -1; }

// A NAK counts only when it may name the packet just sent (sentPid, -1 when
// unknown): a NAK of our own NAK, or of another packet, is stale.
bool NakCounts(const PacketBuffer& nak, int sentPid) {
  const int named = NakedPid(nak);
  if (named == kPidNak) return false;
  return sentPid < 0 || named < 0 || named == sentPid;
}

bool HasNak(const PacketGroup& group) {
  for (int i = 1; i <= group.Count; ++i) {
    if (FrameId(group.Frames[static_cast<std::size_t>(i)]) == kPidNak) return true;
  }
  return false;
}

// Waits out the settle time after a frame of a group of unknown size: More
// when input came before the line had been quiet that long.
enum class Settled { More, Quiet, BrokenOff };
Settled Settle(LinkState& link, SerialPort& port, ReadTiming& timing) {
  for (;;) {
    if (port.InputCount() > 0) return Settled::More;
    const double now = LinkSeconds(link);
    const double quiet = now - timing.last;
    if (quiet > timing.settle || !port.IsOpen()) return Settled::Quiet;
    if (Interrupted(link, timing, now)) return Settled::BrokenOff;
    port.WaitForInput(WaitMs(timing.settle - quiet));
  }
}

// The frames that answer a send of sentPid (-1: unknown); a Cancel ends the
// read only when watchAbort (AbortFlag was down when the exchange began).
PacketGroup ReadGroup(LinkState& link, SerialPort& port, int expectedFrames, int sentPid, bool watchAbort) {
  TakeSettleFactor(link);
  link.NmeaSeen = false;
  ReadTiming timing(link, port, kSilenceSeconds, watchAbort);
  const bool expecting = link.EarlyCompletion && expectedFrames > 0;
  PacketGroup group;
  int i = 0;
  while (i < kMaxGroupFrames) {
    PacketBuffer f = ReadVerifiedFrame(link, port, timing);
    if (f.Size == kBrokenOff) return EndedGroup(kBrokenOff);
    if (f.Size < 0) {
      // The rest of the expected frames never came: the group is what did.
      if (expecting && i > 0) break;
      return EndedGroup(kTimedOut);
    }
    if (FrameId(f) == kPidNak && !NakCounts(f, sentPid)) continue;  // ignored, and no progress
    group.Frames[static_cast<std::size_t>(++i)] = f;
    group.Count = static_cast<std::int16_t>(i);
    timing.Restart(timing.last);
    // Five frames fill the group; a sixth stays in the input for the next read.
    if (i == kMaxGroupFrames) break;
    if (expecting) {
      // A NAK is the whole answer; otherwise the group waits for what it expects.
      if (i < expectedFrames && FrameId(f) != kPidNak) continue;
      if (port.InputCount() == 0) break;
      // More waits: take it only as far as it comes without a pause longer
      // than the settle time (a frame right behind, not noise that is none).
      timing.silence = timing.settle;
      timing.Restart(timing.last);
      continue;
    }
    // Settle: the group goes on only if more arrives before the line has been
    // quiet for the settle time.
    const Settled settled = Settle(link, port, timing);
    if (settled == Settled::BrokenOff) return EndedGroup(kBrokenOff);
    if (settled == Settled::Quiet) break;
  }
  link.LastSettle = timing.settle;
  link.LastPause = timing.pause;
  return group;
}

}  // namespace

double LinkSeconds(const LinkState& link) {
  if (link.Clock != nullptr) return link.Clock->Seconds();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void InitProtocolTables(LinkState& link, ProtocolSelection& selection) {
  PacketIdTable& p = link.PacketIds;
  p.Pid_Command_Data = 10;
  p.Pid_Xfer_Cmplt = 12;
  p.Pid_Date_Time_Data = 14;
  p.Pid_Position_Data = 17;
  p.Pid_Prx_Wpt_Data = 19;
  p.Pid_Records = 27;
  p.Pid_Rte_Hdr = 29;
  p.Pid_Rte_Wpt_Data = 30;
  p.Pid_Almanac_Data = 31;
  p.Pid_Trk_Data = 34;
  p.Pid_Wpt_Data = 35;
  p.Pid_Pvt_Data = 51;
  p.Pid_Rte_Link_Data = 98;
  p.Pid_Trk_Hdr = 99;

  CommandIdTable& c = link.CommandIds;
  c.Cmnd_Abort_Transfer = 0;
  c.Cmnd_Transfer_Alm = 1;
  c.Cmnd_Transfer_Posn = 2;
  c.Cmnd_Transfer_Prx = 3;
  c.Cmnd_Transfer_Rte = 4;
  c.Cmnd_Transfer_Time = 5;
  c.Cmnd_Transfer_Trk = 6;
  c.Cmnd_Transfer_Wpt = 7;
  c.Cmnd_Turn_Off_Pwr = 8;
  c.Cmnd_Start_Pvt_Data = 49;
  c.Cmnd_Stop_Pvt_Data = 50;

  selection.LinkProtocol = Protocol::L001;
  selection.CommandProtocol = Protocol::A010;
}

bool TestPort(SerialPort& port, int portNumber) {
  port.SetPortNumber(portNumber);
  port.SetSettings(kDefaultSerialSettings);
  if (!port.Open()) return false;
  port.Close();
  return true;
}

bool OpenPort(SerialPort& port, int portNumber, const std::string& settings) {
  port.SetPortNumber(portNumber);
  port.SetSettings(settings.empty() ? kDefaultSerialSettings : settings);
  if (!port.Open()) return false;
  // Only input is discarded. Output on a port just opened can only be the
  // last bytes of the previous command (the ACK that ends an identification,
  // say), which on a pseudo-terminal wait in the far end's buffer after they
  // count as sent: discarding them would leave the receiver without its ACK.
  port.DiscardInput();
  return true;
}

void ClosePort(SerialPort& port) {
  if (port.IsOpen()) port.Close();
}

bool SendFrame(LinkState& link, SerialPort& port, std::uint8_t pid, const PacketBuffer& payload) {
  if (payload.Size < 0 || payload.Size > 255) return false;
  const auto n = static_cast<std::size_t>(payload.Size);
  // Room for every byte doubled: 2 + 2 * (n + 2) + 2 <= 513.
  std::array<std::uint8_t, 513> wire{};
  std::size_t w = 0;
  auto put = [&](std::uint8_t b, bool stuffed) {
    wire[w++] = b;
    if (stuffed && b == kDle) wire[w++] = b;
  };
  unsigned sum = pid + static_cast<unsigned>(n);
  put(kDle, false);
  put(pid, false);
  put(static_cast<std::uint8_t>(n), true);
  for (std::size_t i = 0; i < n; ++i) {
    put(payload.Data[i], true);
    sum += payload.Data[i];
  }
  put(static_cast<std::uint8_t>((256u - (sum & 0xFFu)) & 0xFFu), true);
  put(kDle, false);
  put(kEtx, false);
  const bool watchAbort = !link.AbortFlag;
  if (!port.Write(std::span<const std::uint8_t>(wire.data(), w))) return false;
  // Wait for the line to take the bytes, letting events (Cancel) run. A line
  // that takes nothing for kStuckOutputSeconds is stuck (a cable pulled from
  // an adapter): the bytes are dropped rather than waited for forever, and so
  // they are on a Cancel.
  int left = port.OutputCount();
  double progress = LinkSeconds(link);
  for (;;) {
    if (link.Yield != nullptr) link.Yield->Yield();
    const int now = port.OutputCount();
    if (now <= 0) return true;
    if (watchAbort && link.AbortFlag) {
      port.DiscardOutput();
      return false;
    }
    if (now < left) {
      left = now;
      progress = LinkSeconds(link);
    } else if (LinkSeconds(link) - progress > kStuckOutputSeconds) {
      port.DiscardOutput();
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port) {
  return ReceiveFrame(link, port, kSilenceSeconds);
}

PacketBuffer ReceiveFrame(LinkState& link, SerialPort& port, double silenceSeconds) {
  TakeSettleFactor(link);
  link.NmeaSeen = false;
  ReadTiming timing(link, port, silenceSeconds, !link.AbortFlag);
  PacketBuffer f = ReadVerifiedFrame(link, port, timing);
  if (timing.settle >= 0) link.LastSettle = timing.settle;
  link.LastPause = timing.pause;
  return f;
}

PacketGroup ReceiveGroup(LinkState& link, SerialPort& port, int expectedFrames) {
  return ReadGroup(link, port, expectedFrames, -1, !link.AbortFlag);
}

PacketBuffer ArgumentPayload(const LinkState& link, std::uint8_t pid, int arg1) {
  const PacketIdTable& p = link.PacketIds;
  if (pid == kPidAck || pid == p.Pid_Command_Data || pid == p.Pid_Records || pid == p.Pid_Xfer_Cmplt) {
    return EncodeInt16(static_cast<std::int16_t>(arg1));
  }
  if (pid == kPidProductRequest) return EncodeInt16(0);
  return PacketBuffer{};
}

int ExpectedFrames(const LinkState& link, std::uint8_t pid, const PacketBuffer& payload) {
  if (pid == kPidProductRequest) return 2;
  if (pid == link.PacketIds.Pid_Command_Data && payload.Size >= 2) {
    const auto command = static_cast<std::uint16_t>(DecodeInt16(payload));
    const CommandIdTable& c = link.CommandIds;
    // Commands that start a transfer are answered by an ACK and a packet.
    if (command == c.Cmnd_Abort_Transfer || command == c.Cmnd_Turn_Off_Pwr ||
        command == c.Cmnd_Start_Pvt_Data || command == c.Cmnd_Stop_Pvt_Data) {
      return 1;
    }
    return 2;
  }
  return 1;
}

PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, int arg1) {
  return Exchange(link, port, pid, ArgumentPayload(link, pid, arg1));
}

PacketGroup Exchange(LinkState& link, SerialPort& port, std::uint8_t pid, const PacketBuffer& payload) {
  const int expected = ExpectedFrames(link, pid, payload);
  for (int attempt = 0;; ++attempt) {
    const bool watchAbort = !link.AbortFlag;
    port.DiscardInput();
    if (!SendFrame(link, port, pid, payload)) return EndedGroup(watchAbort && link.AbortFlag ? kBrokenOff : kTimedOut);
    PacketGroup g = ReadGroup(link, port, expected, pid, watchAbort);
    // The receiver NAKed our packet (a byte lost on the line): send it again;
    // one it never takes is as good as no answer.
    if (g.Count > 0 && FindAck(g) < 0 && HasNak(g)) {
      if (attempt < kMaxRetries) continue;
      return EndedGroup(kTimedOut);
    }
    return g;
  }
}

int FindAck(const PacketGroup& group) {
  for (int i = 1; i <= group.Count; ++i) {
    if (FrameId(group.Frames[static_cast<std::size_t>(i)]) == kPidAck) return i;
  }
  return -1;
}

}  // namespace tess::garmin
