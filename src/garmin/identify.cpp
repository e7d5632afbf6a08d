#include "garmin/identify.h"

#include <algorithm>

#include "garmin/fields.h"

namespace tess::garmin {
namespace {

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// The NUL-ended text at offset of the 256-byte area; next gets the offset after its NUL.
std::string TextAt(const PacketBuffer& p, std::size_t offset, std::size_t& next) {
  std::size_t end = offset;
  while (end < kPacketCapacity && p.Data[end] != 0) ++end;
  next = std::min(end + 1, kPacketCapacity);
  if (end <= offset) return "";
  return DecodeText(SliceOf(p, static_cast<int>(offset), static_cast<int>(end - offset)));
}

// The shortest wait for what follows the product data: two bursts of a USB
// adapter's 16 ms latency timer and a little.
constexpr double kFollowerWaitSeconds = 0.05;

// After the product data a receiver may send extended product data and its
// protocol capability array, each waiting for an ACK. ACK them all; the array
// is the last thing a receiver sends unasked.
void AcknowledgeFollowers(LinkState& link, SerialPort& port, const PacketGroup& group, int productSlot) {
  constexpr int kMaxFollowers = 8;
  // A receiver that sends more answers our ACK about as fast as it answered
  // the request: wait twice its longest pause so far. One that sends nothing
  // costs no more than that.
  const double wait = std::clamp(2.0 * link.LastPause, kFollowerWaitSeconds, kSilenceSeconds);
  std::uint8_t id = FrameId(group.Frames[static_cast<std::size_t>(productSlot)]);
  int slot = productSlot;
  for (int n = 0; n < kMaxFollowers; ++n) {
    SendFrame(link, port, kPidAck, EncodeInt16(id));
    if (id == kPidProtocolArray) return;
    if (slot < group.Count) {
      id = FrameId(group.Frames[static_cast<std::size_t>(++slot)]);
      continue;
    }
    PacketBuffer f = ReceiveFrame(link, port, wait);
    if (f.Size < 0) return;
    id = FrameId(f);
    if (id == kPidAck || id == kPidNak) return;
  }
}

}  // namespace

std::string PortBusyText(int portNumber) {
  return "Serial Port [ " + std::to_string(portNumber) + " ] は既に使われています";
}

std::string PortFailureText(int portNumber, PortFailure failure, const std::string& device) {
  const std::string port = "Serial Port [ " + std::to_string(portNumber) + " ] ";
  const std::string named = port + "(" + device + ") ";
  switch (failure) {
    case PortFailure::Missing:
      if (device.empty()) return port + "に当たるシリアルポートがありません．受信機のケーブルの接続を確かめてください．";
      return named + "がありません．受信機のケーブルの接続と装置の名前を確かめてください．";
    case PortFailure::NoPermission:
      return named + "を開く権限がありません．ユーザーをdialoutグループに加えてから，ログインし直してください．";
    case PortFailure::NotSerial:
      return named + "はシリアルポートではありません．";
    case PortFailure::Other:
      return named + "を開けません．";
    case PortFailure::None:
    case PortFailure::InUse:
      break;
  }
  return PortBusyText(portNumber);
}

DeviceInfo IdentifyDevice(IdentifyContext context, SerialPort& port, int portNumber, MessageHook& messages) {
  if (!TestPort(port, portNumber)) {
    messages.ShowMessage(PortFailureText(portNumber, port.LastFailure(), port.DeviceName()));
    return DeviceInfo{0, 0.0f, ""};
  }
  InitProtocolTables(context.link, context.selection);
  DeviceInfo info = RequestProduct(context.link, port, portNumber);
  if (info.NmeaMode) messages.ShowMessage(kNmeaModeText);
  if (!info.Description.empty()) {
    SelectProtocols(info.Description, context.selection, context.symbols, context.displays);
  }
  return info;
}

DeviceInfo RequestProduct(LinkState& link, SerialPort& port, int portNumber) {
  const DeviceInfo noAnswer{kNoAnswerProductId, kNoAnswerVersion, kNoAnswerText};
  if (!OpenPort(port, portNumber)) return noAnswer;
  PacketGroup g = Exchange(link, port, kPidProductRequest, 0);
  if (link.NmeaSeen && FindAck(g) < 0) {
    ClosePort(port);
    return DeviceInfo{0, 0.0f, kNmeaModeText, true};
  }
  if (g.Count < 0) {
    ClosePort(port);
    return noAnswer;
  }
  const int k = FindAck(g);
  if (k < 0) {
    ClosePort(port);
    return DeviceInfo{0, 0.0f, ""};
  }
  // The frame after the ACK is the product data, whatever its id; without
  // one the parse reads an empty payload.
  const bool hasData = k + 1 <= g.Count;
  PacketBuffer payload = hasData ? PayloadOf(g.Frames[static_cast<std::size_t>(k + 1)]) : PacketBuffer{};
  DeviceInfo info = ParseProductData(payload);
  if (hasData) AcknowledgeFollowers(link, port, g, k + 1);
  ClosePort(port);
  return info;
}

DeviceInfo ParseProductData(const PacketBuffer& payload) {
  DeviceInfo info;
  info.ProductId = DecodeInt16(SliceOf(payload, 0, 2));
  info.SoftwareVersion = static_cast<float>(DecodeInt16(SliceOf(payload, 2, 2))) / 100.0f;
  std::size_t next = 4;
  std::string first = TextAt(payload, 4, next);
  std::string second = next < kPacketCapacity ? TextAt(payload, next, next) : "";
  info.Description = first + " " + second;
  return info;
}

void SelectProtocols(const std::string& d, ProtocolSelection& s, SymbolNames& symbols, DisplayNames& displays) {
  const bool newer = Has(d, "eMap") || Has(d, "eTrex");
  const bool newerType = Has(d, "eMap ") || Has(d, "eTrex ");
  s.WaypointProtocol = Protocol::A100;
  s.RouteProtocol = newer ? Protocol::A201 : Protocol::A200;
  s.TrackProtocol = newer ? Protocol::A301 : Protocol::A300;
  s.PvtProtocol = Protocol::A800;

  // Later rules override earlier ones.
  struct Rule {
    const char* model;
    Layout layout;
  };
  static constexpr Rule kWaypointRules[] = {
      {"GPS 12 ", Layout::D103},   {"GPS 12XL ", Layout::D103}, {"GPS 48 ", Layout::D103},
      {"GPS II+ ", Layout::D103},  {"GPS 12CX ", Layout::D107}, {"GPS III+ ", Layout::D104},
      {"GPS III", Layout::D104},   {"eMap ", Layout::D108},     {"eTrex ", Layout::D108},
  };
  s.WaypointType = Layout::D104;  // when no model matches
  for (const Rule& r : kWaypointRules) {
    if (Has(d, r.model)) s.WaypointType = r.layout;
  }

  s.RouteHeaderType = newerType ? Layout::D202 : Layout::D201;
  s.RouteLinkType = newerType ? Layout::D210 : Layout::None;
  s.TrackPointType = newerType ? Layout::D301 : Layout::D300;
  s.TrackHeaderType = newerType ? Layout::D310 : Layout::None;
  s.DateTimeType = Layout::D600;
  s.PvtType = Has(d, "GPS III") ? Layout::D800 : Layout::None;

  BuildSymbolNames(symbols, s.WaypointType);
  BuildDisplayNames(displays, s.WaypointType);
}

}  // namespace tess::garmin
