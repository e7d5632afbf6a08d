// The HTTP client port over libcurl: one blocking fetch of a whole document.
// libcurl is loaded at the first fetch, so runs that fetch nothing never map it.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "app/ports.h"

namespace tess::platform {

struct CurlLibrary;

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
  bool loadTried_ = false;
  std::unique_ptr<CurlLibrary> curl_;  // loaded at the first fetch
  std::string loadError_;
};

}  // namespace tess::platform
