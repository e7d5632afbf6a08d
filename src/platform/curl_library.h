// libcurl, loaded when the first address is fetched rather than at start: the
// library and the TLS stack behind it cost a run that fetches nothing several
// megabytes of memory and part of its start-up.
#pragma once

#include <curl/curl.h>

#include <optional>
#include <string>

namespace tess::platform {

// The entry points of libcurl that the HTTP client uses.
struct CurlLibrary {
  CURLcode (*global_init)(long flags) = nullptr;
  void (*global_cleanup)() = nullptr;
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL* curl, CURLoption option, ...) = nullptr;
  CURLcode (*easy_perform)(CURL* curl) = nullptr;
  CURLcode (*easy_getinfo)(CURL* curl, CURLINFO info, ...) = nullptr;
  void (*easy_cleanup)(CURL* curl) = nullptr;
  const char* (*easy_strerror)(CURLcode code) = nullptr;
};

// Loads libcurl and runs curl_global_init (undone by global_cleanup); nullopt
// with the reason in error when it cannot. The library stays mapped to the end
// of the process: its TLS stack registers handlers that run at exit.
std::optional<CurlLibrary> LoadCurl(std::string& error);

}  // namespace tess::platform
