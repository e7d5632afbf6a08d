// The HTTP client port over libcurl: one blocking fetch of a whole document.
#pragma once

#include "app/ports.h"

namespace tess::platform {

class CurlHttpClient final : public app::HttpClient {
 public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Only http:// addresses are fetched; redirects are followed to http only.
  // A transfer that stalls fails after a time-out instead of hanging the window.
  app::HttpResult Fetch(std::string_view url) override;
};

}  // namespace tess::platform
