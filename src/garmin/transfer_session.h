// What the six drivers share: exchanges that note a time-out, the progress
// line with its capacity note, and the closing messages.
#pragma once

#include <cstdint>
#include <string>

#include "garmin/link.h"
#include "garmin/transfer.h"

namespace tess::garmin::detail {

class Session {
 public:
  Session(TransferContext& t, std::string kind) : t_(t), kind_(std::move(kind)) {}

  TransferContext& T() { return t_; }
  const PacketIdTable& Pids() const { return t_.link.PacketIds; }
  const CommandIdTable& Commands() const { return t_.link.CommandIds; }

  // Exchanges that set AbortFlag when the receiver stays silent.
  PacketGroup Exchange(std::uint8_t pid, int arg1 = 0);
  PacketGroup Exchange(std::uint8_t pid, const PacketBuffer& payload);
  // Reads the next group without sending anything.
  PacketGroup Receive(int expectedFrames);
  // Sends one record of an upload and wants its ACK: silence, or a NAK past
  // the link's resends, fails the transfer (the record never got through,
  // and the ones after it must not go out reported as sent).
  bool Deliver(std::uint8_t pid, const PacketBuffer& payload);
  // The exchange that ends the receiver's side of a transfer (the abort after
  // a download, Pid_Xfer_Cmplt after an upload); true when it was ACKed. Its
  // silence does not set AbortFlag: the transfer's outcome is already
  // decided, and a flag left set would stop the window's next transfer
  // before it started. After a failure or a Cancel the packet is only sent:
  // a receiver that stopped answering is not waited for again, and a
  // cancelled transfer ends at once even on a line that never falls silent.
  bool Conclude(std::uint8_t pid, int arg1);
  // Marks the transfer failed: the receiver did not answer as it must.
  void Fail();
  bool Failed() const { return failed_; }
  bool Aborted() const { return t_.link.AbortFlag; }

  bool Open(int portNumber);
  void Close() { ClosePort(t_.port); }

  // Saves the caption and starts the clock for the estimate.
  void Begin();
  // Starts the clock again: a download counts from its first record's arrival.
  void StartClock() { start_ = LinkSeconds(t_.link); }
  // Puts the saved caption back (once).
  void End();
  double Elapsed() const;
  // Shows a progress text, with the capacity note once records were dropped.
  void Progress(const std::string& text);

  void Drop() { ++dropped_; }
  void NoteDataLoss() { dataLoss_ = true; }
  // After the port is closed: the data-loss message, the capacity note and message.
  void Tell();

  // -1 or -9 for a transfer that was broken off: -9 once any exchange of it
  // failed, even if later ones were answered.
  std::int32_t FailureResult() const { return failed_ ? kReceiverSilent : kTransferCancelled; }

 private:
  void Note(const PacketGroup& g);

  TransferContext& t_;
  std::string kind_;
  bool failed_ = false;
  bool begun_ = false;
  bool dataLoss_ = false;
  std::int32_t dropped_ = 0;
  double start_ = 0;  // on the link's clock
};

// The result of a route or track transfer that ended without its records (no
// ACK, silence) or was broken off: every field 0 but the one the window reads.
template <typename Index>
Index Failed(std::int32_t Index::*failure, std::int32_t value) {
  Index result;
  result.*failure = value;
  return result;
}

}  // namespace tess::garmin::detail
