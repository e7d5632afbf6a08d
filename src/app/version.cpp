/*
 * Returns the version numbers the build supplies through TESS_VERSION macros.
 */
#include "app/tessaloran_main.h"

namespace tess::app {

ProgramVersion ProjectVersion() { return {TESS_VERSION_MAJOR, TESS_VERSION_MINOR, TESS_VERSION_PATCH}; }

}  // namespace tess::app
