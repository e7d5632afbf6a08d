// Failures a transfer must report, never pass over: a lost ACK of the
// transfer command (not "0 records"), a receiver that stops answering any
// exchange of an upload, and a record the receiver keeps NAKing. On the
// in-memory line: its silences pass on the virtual clock.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "sim/framing.h"
#include "support/sim_link.h"
#include "transfer_rig.h"

namespace tess::garmin {
namespace {

using testing::VirtualDevice;
using testing::Holding;
using testing::Host;
using testing::kPort;
using testing::Model;

std::vector<std::uint8_t> Le16(int v) { return {static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8)}; }

std::vector<std::uint8_t> Pids(const std::vector<sim::Packet>& packets) {
  std::vector<std::uint8_t> out;
  for (const sim::Packet& p : packets) out.push_back(p.pid);
  return out;
}

TEST(CommandAck, ALostAckOrRecordsPacketIsNeverZeroRecords) {
  // Legend: what goes wrong, the count expected (25 after the one retry, -9
  // when the answer never comes whole), the packets the host sends.
  struct Row {
    const char* legend;
    int dropPacket;      // the receiver's Nth packet is lost (0: none)
    bool recordsNever;   // the receiver ACKs the command but never sends its records
    std::int32_t count;
    std::vector<std::uint8_t> sent;
  };
  const Row rows[] = {
      {"the command's ACK is lost once", 1, false, 25, {10, 10, 10, 10}},
      {"the records packet is lost once", 2, false, 25, {10, 10, 10, 10}},
      {"the records packet never comes", 0, true, kReceiverSilent, {10, 10, 10, 10}},
  };
  for (const Row& row : rows) {
    VirtualDevice device(Model("etrex", &sim::SimOptions::dropPacket, row.dropPacket), Holding(25, 2, 3));
    if (row.recordsNever) {
      device.receiver.HandleCommand(sim::kCmndTransferWpt, [](sim::Receiver&, std::uint16_t) {});
    }
    Host host(device, device.side.Selection());
    TransferContext t = host.Context();
    EXPECT_EQ(DownloadWaypoints(t, kPort, true), row.count) << row.legend;
    EXPECT_FALSE(host.port.IsOpen()) << row.legend;
    const std::vector<sim::Packet> sent = device.HostPackets();
    EXPECT_EQ(Pids(sent), row.sent) << row.legend;
    // Command, abort, command, abort: the receiver's side is always ended.
    ASSERT_EQ(sent.size(), 4u) << row.legend;
    EXPECT_EQ(sent[1].payload, Le16(0)) << row.legend;
    EXPECT_EQ(sent[3].payload, Le16(0)) << row.legend;
  }
}

TEST(CommandAck, ACountThatFailsReadsMinus9WhateverTheKind) {
  // The receiver answers the first command and its abort, then falls silent.
  VirtualDevice device(Model("etrex", &sim::SimOptions::silentAfter, 2), Holding(4, 2, 3, 10));
  Host host(device, device.side.Selection());
  TransferContext t = host.Context();
  EXPECT_EQ(DownloadWaypoints(t, kPort, true), 4);
  EXPECT_EQ(DownloadRoutes(t, kPort, true).RecordCount, kReceiverSilent);
  // A download reads the same failure where the window looks for it.
  host.link.AbortFlag = false;
  EXPECT_EQ(DownloadTracks(t, kPort, false).SegmentCount, kReceiverSilent);
  EXPECT_TRUE(host.link.AbortFlag);
  EXPECT_FALSE(host.port.IsOpen());
}

TEST(UploadFailures, AnExchangeLeftWithoutItsAckFailsTheWholeUpload) {
  // Legend: model, what the host holds, the receiver's packet that is lost
  // (each is the ACK of the host's packet of that number), the packet ids
  // the host sends. Later exchanges would be answered: the failure must
  // still be the result, and nothing after it goes out.
  struct Row {
    const char* legend;
    const char* model;
    sim::DataOptions holding;
    int lostAck;
    std::int32_t (*run)(TransferContext&);
    std::vector<std::uint8_t> sent;
  };
  const Row rows[] = {
      {"a route point", "etrex", Holding(0, 1, 3), 3, [](TransferContext& c) { return UploadRoutes(c, kPort).RouteCount; },
       {27, 29, 30, 10}},
      {"a track header", "etrex", Holding(0, 0, 0, 5), 2,
       [](TransferContext& c) { return UploadTracks(c, kPort).SegmentCount; }, {27, 99, 10}},
      {"Pid_Xfer_Cmplt", "gps12", Holding(3), 5, [](TransferContext& c) { return UploadWaypoints(c, kPort); },
       {27, 35, 35, 35, 12, 10}},
  };
  for (const Row& row : rows) {
    VirtualDevice device(Model(row.model, &sim::SimOptions::dropPacket, row.lostAck));
    Host host(device, device.side.Selection());
    sim::GenerateData(*host.data, host.selection, row.holding);
    TransferContext t = host.Context();
    EXPECT_EQ(row.run(t), kReceiverSilent) << row.legend;
    EXPECT_TRUE(host.link.AbortFlag) << row.legend;
    EXPECT_FALSE(host.port.IsOpen()) << row.legend;
    EXPECT_EQ(Pids(device.HostPackets()), row.sent) << row.legend;
  }
}

// A receiver that ACKs every packet of the host but one, which it NAKs
// every time it comes, and stops answering at the host's abort.
class Naking {
 public:
  explicit Naking(int naked) : naked_(naked) {}

  void Feed(std::uint8_t byte, sim::Receiver::Time now) {
    const std::optional<sim::ReceivedFrame> frame = parser_.Feed(byte);
    if (!frame || done_) return;
    const std::uint8_t pid = frame->packet.pid;
    seen.push_back(pid);
    const bool nak = packet_ == naked_;
    due_ = now;
    out_ = sim::EncodeFrame({nak ? sim::kPidNak : sim::kPidAck, Le16(pid)});
    done_ = pid == sim::kPidCommandData;  // the abort: the host has given up
    if (!nak) ++packet_;
  }
  std::vector<std::uint8_t> TakeDue(sim::Receiver::Time) { return std::exchange(out_, {}); }
  std::optional<sim::Receiver::Time> NextDue() const {
    return out_.empty() ? std::nullopt : std::optional<sim::Receiver::Time>(due_);
  }

  std::vector<std::uint8_t> seen;  // the packet ids the host sent

 private:
  sim::FrameParser parser_;
  int naked_;
  int packet_ = 1;
  bool done_ = false;
  sim::Receiver::Time due_{};
  std::vector<std::uint8_t> out_;
};

TEST(UploadFailures, APacketNakedPastTheRetryLimitFailsTheUpload) {
  // Legend: the host's packet that the receiver keeps NAKing (1 = Pid_Records,
  // 3 = the second waypoint), the packet ids it sees up to the abort.
  struct Row {
    int naked;
    std::vector<std::uint8_t> seen;
  };
  const Row rows[] = {
      {1, {27, 27, 27, 27, 10}},
      {3, {27, 35, 35, 35, 35, 35, 10}},
  };
  for (const Row& row : rows) {
    Naking far(row.naked);
    support::SimLink line(far);
    Host host(line, sim::SelectionFor(*sim::FindModel("gps12")));
    sim::GenerateData(*host.data, host.selection, Holding(3));
    TransferContext t = host.Context();
    EXPECT_EQ(UploadWaypoints(t, kPort), kReceiverSilent) << row.naked;
    EXPECT_EQ(far.seen, row.seen) << row.naked;
    EXPECT_FALSE(host.port.IsOpen());
  }
}

}  // namespace
}  // namespace tess::garmin
