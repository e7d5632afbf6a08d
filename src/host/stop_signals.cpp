#include "host/stop_signals.h"

#include <signal.h>

namespace tess::host {
namespace {

// Written by the handler only; a signal handler can reach nothing else.
std::atomic<bool> g_interrupted{false};
std::atomic<int> g_ending{0};  // SIGTERM or SIGHUP, once one came

extern "C" void OnStopSignal(int sig) {
  g_interrupted = true;
  if (sig != SIGINT) g_ending = sig;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocking read of the script returns
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &action, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGXFSZ, &ignore, nullptr);
}

std::atomic<bool>& InterruptFlag() { return g_interrupted; }

int StopStatus() {
  if (const int sig = g_ending.load(); sig != 0) return 128 + sig;
  return g_interrupted.load() ? 128 + SIGINT : 0;
}

}  // namespace tess::host
