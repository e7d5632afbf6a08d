// The window's side of the receiver: identification, the device line, and the
// per-kind count, download, upload and emptying operations.
#include "app/messages.h"
#include "app/program.h"
#include "app/tessaloran_main.h"
#include "garmin/transfer.h"
#include "text/numeric.h"

namespace tess::app {

void MainHooks::Yield() { main_.environment().ui.Yield(); }

void MainHooks::ShowMessage(std::string_view text) {
  if (main_.Closing()) return;  // nobody is there to answer it
  main_.environment().ui.Message(text, MessageButtons::Ok, kProgramTitle);
}

std::string MainHooks::Caption() const { return main_.Controls().StatusBar.caption; }

// Caption and SetCaption work on the status bar's text, not on the window title.
void MainHooks::SetCaption(const std::string& caption) { main_.SetStatusCaption(caption); }

void TessaloranMain::SetStatusCaption(const std::string& caption) {
  c_.StatusBar.caption = caption;
  Changed();
}

void TessaloranMain::InitLinkTables() {
  garmin::InitProtocolTables(p_->link, p_->protocols);
  // Gives the link the window's hooks, so that its yields end in the UI's Yield.
  p_->link.Yield = &p_->hooks;
}

// Returns the product id whether or not a receiver was identified. p_->device takes every outcome,
// failures included, while p_->dataReceiver changes only on success.
std::int32_t TessaloranMain::Init_GpsInfo() {
  SetStatus("Initializing Device");
  garmin::IdentifyContext context{p_->link, p_->protocols, p_->symbols, p_->displays};
  p_->device = garmin::IdentifyDevice(context, env_.serial, SelectedPortNo(), p_->hooks);
  // No answer, a port that did not open or no product data name no receiver:
  // the layouts go back to those the data are in.
  if (garmin::IdentifiedReceiver(p_->device)) {
    p_->dataReceiver = p_->device;
  } else {
    // IdentifyDevice was handed the protocol, symbol and display tables, so they are selected
    // again from the receiver whose data is held.
    SelectProtocolsFromDeviceLine();
  }
  SetStatus("");
  // A description "X" with id 5 shows as "X (Pid:5)"; a failed attempt shows its own description
  // the same way.
  SetDeviceLine(p_->device.Description + " (Pid:" + std::to_string(p_->device.ProductId) + ")");
  return p_->device.ProductId;
}

std::int16_t TessaloranMain::DeviceProductId() const { return p_->device.ProductId; }
std::string TessaloranMain::DeviceDescription() const { return p_->device.Description; }

void TessaloranMain::SetDeviceLine(const std::string& value) {
  c_.GpsInfo.caption = value;
  Changed();
}

// Records which receiver the data belong to and leaves p_->device alone. An id text without a
// usable 16-bit number becomes 0. The layouts do not change until SelectProtocolsFromDeviceLine
// runs.
void TessaloranMain::SetDataReceiver(const std::string& productId, const std::string& description) {
  SetDeviceLine(description);
  p_->dataReceiver.ProductId = static_cast<std::int16_t>(text::ToInt16(text::NumericPrefix(productId)).value_or(0));
  p_->dataReceiver.Description = description;
}

void TessaloranMain::SelectProtocolsFromDeviceLine() {
  // The device line shows the last identification, a failure text included;
  // the layouts follow the receiver the data came from.
  garmin::SelectProtocols(p_->dataReceiver.Description, p_->protocols, p_->symbols, p_->displays);
}

// The true flag asks for the count alone. Routes and tracks answer with RecordCount here, not with
// the number of routes or segments that DownloadKind returns, so the two results must not be
// compared. Any k other than 0 or 1 means tracks.
std::int32_t TessaloranMain::CountOnly(int k) {
  garmin::StatusText status(p_->hooks);
  garmin::TransferContext t{p_->link, env_.serial, p_->data, p_->protocols, p_->hooks, p_->hooks, status};
  const int port = SelectedPortNo();
  switch (k) {
    case 0: return garmin::DownloadWaypoints(t, port, true);
    case 1: return garmin::DownloadRoutes(t, port, true).RecordCount;
    default: return garmin::DownloadTracks(t, port, true).RecordCount;
  }
}

// Fills p_->data and returns waypoints, routes or segments. The result may be below zero, so check
// it before using it as a count.
std::int32_t TessaloranMain::DownloadKind(int k) {
  garmin::StatusText status(p_->hooks);
  garmin::TransferContext t{p_->link, env_.serial, p_->data, p_->protocols, p_->hooks, p_->hooks, status};
  const int port = SelectedPortNo();
  switch (k) {
    case 0: return garmin::DownloadWaypoints(t, port, false);
    case 1: return garmin::DownloadRoutes(t, port, false).RouteCount;
    default: return garmin::DownloadTracks(t, port, false).SegmentCount;
  }
}

// Sends from p_->data and returns its result in the same units as DownloadKind.
std::int32_t TessaloranMain::UploadKind(int k) {
  garmin::StatusText status(p_->hooks);
  garmin::TransferContext t{p_->link, env_.serial, p_->data, p_->protocols, p_->hooks, p_->hooks, status};
  const int port = SelectedPortNo();
  switch (k) {
    case 0: return garmin::UploadWaypoints(t, port);
    case 1: return garmin::UploadRoutes(t, port).RouteCount;
    default: return garmin::UploadTracks(t, port).SegmentCount;
  }
}

// The clearing functions get the layouts selected at that moment, so a change of receiver has to
// be settled in p_->protocols first.
void TessaloranMain::ClearKind(int k) {
  switch (k) {
    case 0: ClearWaypoints(p_->data, p_->protocols.WaypointType); break;
    case 1: ClearRoutes(p_->data, p_->protocols); break;
    default: ClearTracks(p_->data, p_->protocols); break;
  }
}

}  // namespace tess::app
