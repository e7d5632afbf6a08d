// SIGINT, SIGTERM and SIGHUP end the window the way its close button does:
// a running transfer is cancelled, the receiver told and the port released
// before the program ends, instead of the process dying mid-transfer.
#pragma once

#include <functional>

#include <QObject>

class QSocketNotifier;

namespace tess::gui {

class Desktop;

// Delivers each of those signals to onSignal on the event loop (the handler
// itself only writes the signal's number to a pipe). One at a time; the old
// handlers come back when it is destroyed.
class SignalClose : public QObject {
 public:
  explicit SignalClose(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~SignalClose() override;
  SignalClose(const SignalClose&) = delete;
  SignalClose& operator=(const SignalClose&) = delete;

 private:
  void Read();

  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};

// Cancels what runs and closes the window as its close button would; a window
// whose Exit reads 閉じる only hides, so the caller ends the event loop too.
void CloseForSignal(Desktop& desktop);

}  // namespace tess::gui
