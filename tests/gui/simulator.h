// garmin-sim as a child process on a pseudo-terminal, linked where the test
// says, and stopped when the test ends.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

namespace tess::gui::testing {

class Simulator {
 public:
  // Starts build/bin/garmin-sim with arguments and --link to a path of its own;
  // ok() tells whether the link appeared.
  explicit Simulator(const QStringList& arguments);
  ~Simulator();
  Simulator(const Simulator&) = delete;
  Simulator& operator=(const Simulator&) = delete;

  bool ok() const { return ok_; }
  std::string link() const { return link_.toStdString(); }
  std::string output();  // what the simulator printed so far

 private:
  QTemporaryDir dir_;
  QString link_;
  QProcess process_;
  bool ok_ = false;
};

}  // namespace tess::gui::testing
