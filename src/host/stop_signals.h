// The signals that interrupt or end tessaloran-host, kept in one place.
//   SIGINT (Ctrl-C): Cancel for a running transfer, else the script stops
//                    before its next step (exit status 130).
//   SIGTERM, SIGHUP: Cancel for a running transfer, and the host ends after
//                    the current step, its temporary files removed (exit
//                    status 143 and 129).
//   SIGXFSZ:         ignored, so a file-size limit fails the write that meets
//                    it (the file stays as it was) instead of killing the host.
// No handler restarts an interrupted read: a script read from a terminal or a
// pipe gives way at once.
#pragma once

#include <atomic>

namespace tess::host {

void InstallStopSignals();

// Set by all three stop signals; a yield during a transfer turns it into Cancel.
std::atomic<bool>& InterruptFlag();

// The exit status the signals received ask for (128 + the signal's number),
// or 0 when none came. SIGTERM and SIGHUP count even after their Cancel.
int StopStatus();

}  // namespace tess::host
