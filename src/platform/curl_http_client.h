// The HTTP client port over libcurl: one blocking fetch of a whole document.
// libcurl is loaded at the first fetch, so runs that fetch nothing never map it.
#pragma once

#include <memory>
#include <string>

#include "app/ports.h"

namespace tess::platform {

struct CurlLibrary;

class CurlHttpClient final : public app::HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Only http:// addresses are fetched; redirects are followed to http only.
  // A transfer that stalls fails after a time-out instead of hanging the window.
  app::HttpResult Fetch(std::string_view url) override;

 private:
  bool loadTried_ = false;
  std::unique_ptr<CurlLibrary> curl_;  // loaded at the first fetch
  std::string loadError_;
};

}  // namespace tess::platform
