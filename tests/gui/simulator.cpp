/*
 * Ties one garmin-sim process to the object's lifetime: the constructor waits until the link
 * appears, and the destructor ends the process.
 */
#include "simulator.h"

#include <QFileInfo>

#include "support/wait_for.h"

namespace tess::gui::testing {

Simulator::Simulator(const QStringList& arguments) {
  link_ = dir_.filePath(QStringLiteral("gps"));
  // Puts error output into the channel that output() reads.
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.start(QStringLiteral(TESS_BINARY_DIR "/bin/garmin-sim"),
                 QStringList(arguments) << QStringLiteral("--link") << link_);
  if (!process_.waitForStarted(10000)) return;
  // Generous: a loaded machine may take a while to start the simulator.
  support::WaitFor([this] { return QFileInfo::exists(link_) || process_.state() != QProcess::Running; },
                   std::chrono::seconds(20));
  // The wait also ends on an early exit or the time-out, so both conditions are checked again.
  ok_ = process_.state() == QProcess::Running && QFileInfo::exists(link_);
}

Simulator::~Simulator() {
  if (process_.state() != QProcess::NotRunning) {
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
      process_.kill();
      process_.waitForFinished(5000);
    }
  }
}

// Takes what it returns out of the buffer, so a later call gives only newer text.
std::string Simulator::output() { return process_.readAll().toStdString(); }

}  // namespace tess::gui::testing
