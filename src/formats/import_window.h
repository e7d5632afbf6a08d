// The three things the file reader asks of the window it runs under. The app
// layer implements this; the formats know nothing else of the window.
#pragma once

#include <charconv>
#include <string>
#include <string_view>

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

  // Shows status, count, a space and item ("Setting... 12 wpt"); shown keeps
  // its room from one line of a file to the next.
  void SetCountedStatus(std::string& shown, std::string_view status, long count, std::string_view item) {
    shown.assign(status);
    char digits[24];
    shown.append(digits, static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, count).ptr - digits));
    shown += ' ';
    shown += item;
    SetStatus(shown);
  }
};

}  // namespace tess::formats
