// The HTTP client port over libcurl: one blocking fetch of a whole document.
#pragma once

#include <chrono>

#include "app/ports.h"

namespace tess::platform {

class CurlHttpClient final : public app::HttpClient {
 public:
  // The longest a whole fetch may take, from connecting to the last byte.
  static constexpr std::chrono::milliseconds kDeadline{60000};

  explicit CurlHttpClient(std::chrono::milliseconds deadline = kDeadline);
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  // Only http:// addresses are fetched; redirects are followed to http only.
  // A transfer that stalls, or trickles past the deadline, fails (timedOut)
  // instead of holding the window.
  app::HttpResult Fetch(std::string_view url) override;

 private:
  std::chrono::milliseconds deadline_;
};

}  // namespace tess::platform
