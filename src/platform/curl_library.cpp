/*
 * Opens libcurl at run time and fills a table of function pointers from it. LoadCurl goes in a
 * fixed order: find a library, resolve every entry point, then initialise; the first of these
 * steps to fail sets the error and returns nullopt.
 */
#include "platform/curl_library.h"

#include <dlfcn.h>

namespace tess::platform {
namespace {

// The run-time name of libcurl's ABI 4, the one every libcurl since 7.16 keeps.
constexpr const char* kLibraryNames[] = {"libcurl.so.4", "libcurl.so"};

template <typename Function>
bool Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::optional<CurlLibrary> LoadCurl(std::string& error) {
  void* handle = nullptr;
  for (const char* name : kLibraryNames) {
    handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (handle != nullptr) break;
  }
  if (handle == nullptr) {
    // dlerror reports the latest failure, so the reason is that of the last name tried; it may
    // return null, which must not reach the string.
    const char* why = dlerror();
    error = std::string("libcurl could not be loaded: ") + (why != nullptr ? why : "not found");
    return std::nullopt;
  }
  CurlLibrary c;
  const bool all = Resolve(handle, "curl_global_init", c.global_init) &&
                   Resolve(handle, "curl_global_cleanup", c.global_cleanup) &&
                   Resolve(handle, "curl_easy_init", c.easy_init) &&
                   Resolve(handle, "curl_easy_setopt", c.easy_setopt) &&
                   Resolve(handle, "curl_easy_perform", c.easy_perform) &&
                   Resolve(handle, "curl_easy_getinfo", c.easy_getinfo) &&
                   Resolve(handle, "curl_easy_cleanup", c.easy_cleanup) &&
                   Resolve(handle, "curl_easy_strerror", c.easy_strerror);
  if (!all) {
    error = "libcurl lacks an entry point";
    return std::nullopt;
  }
  // Runs last, so a caller that gets nullopt has no global_cleanup to make.
  if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    error = "curl_global_init failed";
    return std::nullopt;
  }
  return c;
}

}  // namespace tess::platform
