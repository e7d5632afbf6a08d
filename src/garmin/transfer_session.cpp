#include "garmin/transfer_session.h"

namespace tess::garmin {

std::string CapacityMessage(const std::string& kind, std::int32_t dropped) {
  return "内部データの容量を超えたため，" + kind + "の" + std::to_string(dropped) + "件を取り込めませんでした．";
}

std::string CapacityStatus(std::int32_t dropped) { return "容量超過 " + std::to_string(dropped) + "件破棄"; }

namespace detail {

void Session::Fail() {
  failed_ = true;
  t_.link.AbortFlag = true;
}

void Session::Note(const PacketGroup& g) {
  // A wait cut short by Cancel is the cancel, not a silent receiver.
  if (g.Count < 0 && !t_.link.AbortFlag) Fail();
}

PacketGroup Session::Exchange(std::uint8_t pid, int arg1) {
  PacketGroup g = garmin::Exchange(t_.link, t_.port, pid, arg1);
  Note(g);
  return g;
}

PacketGroup Session::Exchange(std::uint8_t pid, const PacketBuffer& payload) {
  PacketGroup g = garmin::Exchange(t_.link, t_.port, pid, payload);
  Note(g);
  return g;
}

PacketGroup Session::Receive(int expectedFrames) {
  PacketGroup g = ReceiveGroup(t_.link, t_.port, expectedFrames);
  Note(g);
  return g;
}

bool Session::Deliver(std::uint8_t pid, const PacketBuffer& payload) {
  const PacketGroup g = garmin::Exchange(t_.link, t_.port, pid, payload);
  if (FindAck(g) >= 0) return true;
  // A wait that Cancel cut short is the cancel; anything else is a failure.
  if (g.Count >= 0 || !t_.link.AbortFlag) Fail();
  return false;
}

bool Session::Conclude(std::uint8_t pid, int arg1) {
  if (failed_ || t_.link.AbortFlag) {
    SendFrame(t_.link, t_.port, pid, ArgumentPayload(t_.link, pid, arg1));
    return false;
  }
  return FindAck(garmin::Exchange(t_.link, t_.port, pid, arg1)) >= 0;
}

bool Session::Open(int portNumber) {
  if (OpenPort(t_.port, portNumber)) return true;
  // A port that cannot be opened answers nothing: the same as a silent receiver.
  Fail();
  return false;
}

void Session::Begin() {
  t_.status("PUSH");
  begun_ = true;
  StartClock();
}

void Session::End() {
  if (!begun_) return;
  t_.status("POP");
  begun_ = false;
}

double Session::Elapsed() const {
  return LinkSeconds(t_.link) - start_;
}

void Session::Progress(const std::string& text) {
  t_.status(dropped_ > 0 ? text + " " + CapacityStatus(dropped_) : text);
}

void Session::Tell() {
  if (dataLoss_) t_.messages.ShowMessage(kDataLossMessage);
  if (dropped_ > 0) {
    t_.status(CapacityStatus(dropped_));
    t_.messages.ShowMessage(CapacityMessage(kind_, dropped_));
  }
}

}  // namespace detail
}  // namespace tess::garmin
