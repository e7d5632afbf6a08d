// The three things the file reader asks of the window it runs under. The app
// layer implements this; the formats know nothing else of the window.
#pragma once

#include <string>

namespace tess::formats {

class ImportWindow {
 public:
  virtual ~ImportWindow() = default;
  // Shows text in the status line and yields to the event loop.
  virtual void SetStatus(const std::string& text) = 0;
  // Replaces the text of the device line.
  virtual void SetDeviceLine(const std::string& text) = 0;
  // A header block names the receiver whose layouts its records are in (its
  // product id and description): the device line shows it.
  virtual void SetDataReceiver(const std::string& productId, const std::string& description) {
    (void)productId;
    SetDeviceLine(description);
  }
  // Chooses protocols and layouts from the current text of the device line.
  virtual void SelectProtocols() = 0;
};

}  // namespace tess::formats
