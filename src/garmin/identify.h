// Identification of the attached receiver from its product data, and the
// choice of transfer protocols and record layouts from the model name in the
// product description.
#pragma once

#include <cstdint>
#include <string>

#include "data/protocol_selection.h"
#include "garmin/hooks.h"
#include "garmin/link.h"
#include "garmin/names.h"
#include "garmin/serial_port.h"

namespace tess::garmin {

struct DeviceInfo {
  std::int16_t ProductId = 0;    // kNoAnswerProductId when the receiver did not answer
  float SoftwareVersion = 0.0f;  // as sent (hundredths) / 100; -1 without an answer
  std::string Description;       // first text + " " + second text
  bool NmeaMode = false;         // the receiver talks NMEA, not the Garmin protocol
};

inline constexpr std::int16_t kNoAnswerProductId = -1;
inline constexpr float kNoAnswerVersion = -1.0f;
// The description when the receiver does not answer.
inline constexpr const char* kNoAnswerText = "電源が入っていないか，接続されていません．";

// The description and message when the receiver answers in NMEA sentences:
// it is in NMEA mode and must be set to the GARMIN interface.
inline constexpr const char* kNmeaModeText =
    "GPSがNMEAモードになっています．GPSのインターフェース設定をGARMINにしてください．";

// Whether an identification found a receiver: it answered with product data
// (not the no-answer, port-failure, NMEA-mode or no-data results).
inline bool IdentifiedReceiver(const DeviceInfo& info) {
  return info.ProductId != kNoAnswerProductId && !info.NmeaMode && !info.Description.empty();
}

// "Serial Port [ n ] は既に使われています"
std::string PortBusyText(int portNumber);
// What the person is told when port n (device: what it stands for, may be
// empty) did not open: a port that another program holds keeps the busy text;
// a missing device, a refused permission (with the fix) and a path that is no
// serial port each say so.
std::string PortFailureText(int portNumber, PortFailure failure, const std::string& device);

// The state identification reads and writes: the link's tables, the protocol
// selection and the name tables it rebuilds.
struct IdentifyContext {
  LinkState& link;
  ProtocolSelection& selection;
  SymbolNames& symbols;
  DisplayNames& displays;
};

// Tests the port (when it does not open: the message of PortFailureText and an
// empty DeviceInfo, nothing sent),
// refills the id tables, asks for the product data and, when a description
// came back, selects the protocols from it. A receiver in NMEA mode is told
// with a message; its DeviceInfo has ProductId 0 and kNmeaModeText.
DeviceInfo IdentifyDevice(IdentifyContext context, SerialPort& port, int portNumber, MessageHook& messages);

// Opens the port, asks for the product data, parses it and closes the port.
// The product data and what the receiver sends right after it (extended
// product data, the protocol capability array) are ACKed before closing, so
// no receiver is left waiting or retransmitting into the next command. NMEA
// sentences instead of an answer give ProductId 0, kNmeaModeText, NmeaMode.
DeviceInfo RequestProduct(LinkState& link, SerialPort& port, int portNumber);

// The product data payload: id (int16), version (int16, hundredths) and up to
// two NUL-ended texts joined by one space.
DeviceInfo ParseProductData(const PacketBuffer& payload);

// Sets the selection from the model name in the description (case-sensitive
// substring tests) and rebuilds the symbol and display names for its
// waypoint layout.
void SelectProtocols(const std::string& description, ProtocolSelection& selection, SymbolNames& symbols,
                     DisplayNames& displays);

}  // namespace tess::garmin
