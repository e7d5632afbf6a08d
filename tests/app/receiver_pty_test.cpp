// The GPS commands of the window model against the receiver simulator on a
// real pseudo-terminal, watched from inside the yields as a view would see them.
#include <set>

#include "app/program.h"
#include "on_receiver.h"
#include "platform/termios_serial_port.h"
#include "sim/simulator.h"

namespace tess::app::testing {
namespace {

// The receiver on the simulator's own thread, its port a pseudo-terminal.
struct OnPtyReceiver : HeldData {
  explicit OnPtyReceiver(const sim::DataOptions& data, const sim::SimOptions& options = {})
      : HeldData(data, options.model),
        receiver(options),
        port([this](int) { return receiver.SlavePath(); }),
        h(port) {
    // The handlers go in before Start, so the simulator's thread has them in place when the first
    // command arrives.
    receiver.With([&](sim::Receiver& r) {
      transfers.Install(r);
      return 0;
    });
    EXPECT_TRUE(receiver.Start()) << receiver.Error();
  }
  TessaloranMain& m() { return h.m(); }

  // Order matters: the window uses the port and the port's callback asks the simulator for its
  // path, so destruction must run window, port, simulator.
  sim::Simulator receiver;
  platform::TermiosSerialPort port;
  Harness h;
};

TEST(OnPtyReceiver, UploadEmptiesTheBoxWhileItSendsThenCountsAgain) {
  OnPtyReceiver r({});
  LoadThreeWaypoints(r.h);
  r.m().SetDoCheck(0, CheckState::Checked);
  // Collects the distinct box texts seen at yields during the upload. Comparing with {""} fails if
  // a count shows, and also if no such yield happens, since the set then stays empty.
  std::set<std::string> boxWhileSending;
  r.h.ui.onYield = [&] {
    if (r.m().Controls().StatusBar.caption.starts_with("UpLoading : Waypoint"))
      boxWhileSending.insert(r.m().Controls().GpsNum[0].text);
  };
  r.m().GpsUpLoad_Click();
  EXPECT_EQ(boxWhileSending, std::set<std::string>{""});
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(r.m().Controls().GpsDataNum[0].text, "3");
  EXPECT_TRUE(r.m().GpsCountKnown(0));
  EXPECT_TRUE(r.h.ui.messages.empty());
  EXPECT_FALSE(r.m().Controls().Cancel.enabled);
}

TEST(OnPtyReceiver, CancelledUploadRestoresTheBoxesAndDeletesNothing) {
  OnPtyReceiver r({});
  LoadThreeWaypoints(r.h);
  r.m().SetDoCheck(0, CheckState::Checked);
  // AutoDelete is on so that a cancel mistaken for a finished upload would show below as lost
  // waypoints.
  r.m().SetCheck(&MainControls::AutoDelete, CheckState::Checked);
  // The click comes from inside a yield, while GpsUpLoad_Click is still running.
  r.h.ui.onYield = [&] {
    if (r.m().Controls().Cancel.enabled && r.m().Controls().StatusBar.caption.starts_with("UpLoading"))
      r.m().Cancel_Click();
  };
  r.m().GpsUpLoad_Click();
  EXPECT_EQ(r.m().Controls().GpsNum[0].text, "3");
  EXPECT_EQ(r.m().program().data.WaypointUploadCount, 3);
  EXPECT_TRUE(r.h.ui.messages.empty());
  // The abort request must not outlast the upload it stopped.
  EXPECT_FALSE(r.m().program().link.AbortFlag);
}

}  // namespace
}  // namespace tess::app::testing
