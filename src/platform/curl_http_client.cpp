#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <string>

#include "app/import_text.h"
#include "platform/curl_library.h"

namespace tess::platform {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kStallSeconds = 30;         // below 1 byte/s for this long: give up
constexpr long kMaxRedirects = 5;
// A document larger than a paste takes is refused while it arrives; its
// bytes and its text (up to half again as long) lie in memory together.
constexpr std::size_t kMaxDocumentBytes = app::kMaxPasteBytes / 4 * 3;

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  if (body->size() + n > kMaxDocumentBytes) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds deadline) : deadline_(deadline) {}

CurlHttpClient::~CurlHttpClient() {
  if (curl_) curl_->global_cleanup();
}

app::HttpResult CurlHttpClient::Fetch(std::string_view url) {
  app::HttpResult result;
  if (!loadTried_) {
    loadTried_ = true;
    if (std::optional<CurlLibrary> loaded = LoadCurl(loadError_)) curl_ = std::make_unique<CurlLibrary>(*loaded);
  }
  if (!curl_) {
    result.error = loadError_;
    return result;
  }
  const CurlLibrary& c = *curl_;
  CURL* curl = c.easy_init();
  if (curl == nullptr) {
    result.error = "curl_easy_init failed";
    return result;
  }
  const std::string address(url);
  c.easy_setopt(curl, CURLOPT_URL, address.c_str());
  // The address comes from the clipboard or a drop: never let it pick another scheme.
  c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  c.easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  c.easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  c.easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  c.easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline_.count()));
  c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  c.easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  const CURLcode code = c.easy_perform(curl);
  c.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  c.easy_cleanup(curl);
  if (code != CURLE_OK) {
    result.error = c.easy_strerror(code);
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    result.tooLarge = code == CURLE_WRITE_ERROR;  // only Append refuses bytes
    result.body.clear();
  } else if (result.status < 200 || result.status > 299) {
    result.error = "HTTP status " + std::to_string(result.status);
    result.body.clear();
  } else {
    result.ok = true;
  }
  return result;
}

}  // namespace tess::platform
