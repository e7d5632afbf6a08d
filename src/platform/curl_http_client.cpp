#include "platform/curl_http_client.h"

#include <curl/curl.h>

#include <string>

#include "app/import_text.h"

namespace tess::platform {
namespace {

constexpr long kConnectTimeoutSeconds = 15;
constexpr long kStallSeconds = 30;         // below 1 byte/s for this long: give up
constexpr long kMaxRedirects = 5;
// A document larger than a paste takes is refused while it arrives.
constexpr std::size_t kMaxDocumentBytes = app::kMaxPasteBytes;

std::size_t Append(char* data, std::size_t size, std::size_t count, void* user) {
  auto* body = static_cast<std::string*>(user);
  const std::size_t n = size * count;
  if (body->size() + n > kMaxDocumentBytes) return 0;  // aborts the transfer
  body->append(data, n);
  return n;
}

}  // namespace

CurlHttpClient::CurlHttpClient(std::chrono::milliseconds deadline) : deadline_(deadline) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
}
CurlHttpClient::~CurlHttpClient() { curl_global_cleanup(); }

app::HttpResult CurlHttpClient::Fetch(std::string_view url) {
  app::HttpResult result;
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    result.error = "curl_easy_init failed";
    return result;
  }
  const std::string address(url);
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // The address comes from the clipboard or a drop: never let it pick another scheme.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(deadline_.count()));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  const CURLcode code = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.status);
  curl_easy_cleanup(curl);
  if (code != CURLE_OK) {
    result.error = curl_easy_strerror(code);
    result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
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
