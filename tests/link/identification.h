// What an identification test drives: everything identification reads and
// writes, fresh for each test, with the messages it showed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "garmin/identify.h"
#include "link_test_support.h"

namespace tess::testing {

class RecordedMessages : public garmin::MessageHook {
 public:
  void ShowMessage(std::string_view text) override { shown.emplace_back(text); }
  std::vector<std::string> shown;
};

struct Identification {
  garmin::LinkState link = StartedLink();
  ProtocolSelection selection;
  garmin::SymbolNames symbols;
  garmin::DisplayNames displays;
  RecordedMessages messages;
  garmin::DeviceInfo Run(garmin::SerialPort& port) {
    return garmin::IdentifyDevice({link, selection, symbols, displays}, port, kTestPort, messages);
  }
};

}  // namespace tess::testing
