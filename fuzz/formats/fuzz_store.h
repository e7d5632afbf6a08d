// One InternalData for many inputs: the tables are large, and a fresh store
// per input would spend the run allocating them. It is renewed now and then so
// that the capacities do not stay reached.
#pragma once

#include <memory>
#include <string>

#include "data/internal_data.h"
#include "formats/import_window.h"
#include "formats/standard_reader.h"
#include "support/cleared_store.h"
#include "support/etrex_selection.h"

namespace fuzz_formats {

using tess::support::Etrex;

// A window that the readers report to and that shows nothing.
class NullWindow : public tess::formats::ImportWindow {
 public:
  void SetStatus(const std::string&) override {}
  void SetDeviceLine(const std::string&) override {}
  void SelectProtocols() override {}
};

struct Store {
  std::unique_ptr<tess::InternalData> data;
  tess::formats::ImportState state;
  int uses = 0;

  tess::InternalData& Get() {
    if (!data || ++uses > 5000) {
      data = std::make_unique<tess::InternalData>();
      tess::support::ClearAll(*data, Etrex());
      state = {};
      uses = 0;
    }
    return *data;
  }
};

}  // namespace fuzz_formats

// The store keeps what an input stored, which the leak check would take for a
// leak (and scan the whole heap for after every input); the strings it holds
// are freed with it, so the check is turned off for these targets.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static char noLeaks[] = "-detect_leaks=0";
  static char* args[256];
  int n = 0;
  for (; n < *argc && n < 254; ++n) args[n] = (*argv)[n];
  // Flags go before the corpus folders: put it right after the program name.
  if (n > 0) {
    for (int i = n; i > 1; --i) args[i] = args[i - 1];
    args[1] = noLeaks;
    ++n;
  }
  args[n] = nullptr;
  *argc = n;
  *argv = args;
  return 0;
}
