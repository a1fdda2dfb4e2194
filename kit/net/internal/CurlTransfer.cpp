/*
 * Configures one libcurl easy handle from a UrlRequest and turns libcurl's callbacks into
 * TransferEvents for the sink. The header callback feeds a parser and holds the final response
 * until it is known not to be a redirect that libcurl follows. Data chunks, upload progress and
 * completion go to the same sink, and a held response is sent before the first chunk or the end.
 * Callbacks reach the object through the pointer registered as their user data, so it must stay at
 * one address while libcurl runs the transfer.
 */
#include "kit/net/internal/CurlTransfer.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <new>

#include "kit/net/UrlError.h"
#include "kit/net/internal/CurlErrors.h"

namespace kit {

namespace {

// Past 16 followed redirects, libcurl fails with CURLE_TOO_MANY_REDIRECTS, which maps to
// UrlErrorHttpTooManyRedirects.
constexpr long kMaxRedirects = 16;
constexpr const char* kLoadableSchemes = "http,https";
// Loopback traffic never goes through a proxy named in the environment.
constexpr const char* kNoProxyHosts = "127.0.0.1,localhost,::1";

// The scheme in lower case, or empty when the address does not start with one.
std::string schemeOf(const std::string& url) {
  const auto colon = url.find(':');
  // No colon, or a colon at index 0, means there is no scheme. "localhost:8080" yields
  // "localhost", which checkScheme then rejects.
  if (colon == std::string::npos || colon == 0) return {};
  std::string scheme = url.substr(0, colon);
  const bool valid =
      std::isalpha(static_cast<unsigned char>(scheme[0])) &&
      std::ranges::all_of(scheme, [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
  if (!valid) return {};
  std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return scheme;
}

// Methods whose requests have a body, even an empty one: the peer is told its length, or it
// reads until the connection closes.
bool carriesBody(const std::string& method) { return method == "POST" || method == "PUT" || method == "PATCH"; }

long timeoutMilliseconds(double seconds) {
  // Rounds up, so 0.0004 s gives 1 ms rather than 0, which libcurl treats as no limit. Very large
  // or infinite intervals clamp at LONG_MAX.
  return static_cast<long>(std::min(std::ceil(seconds * 1000.0), static_cast<double>(LONG_MAX)));
}

}  // namespace

Result<void> CurlTransfer::checkScheme(const std::string& url) {
  const std::string scheme = schemeOf(url);
  if (scheme == "http" || scheme == "https") return {};
  return failure(urlError(UrlErrorUnsupportedUrl, url));
}

CurlTransfer::CurlTransfer(UrlRequest request, Sink sink)
    : easy_(curl().easy_init()), body_(std::move(request.body)), requestUrl_(request.url), sink_(std::move(sink)) {
  // easy_init fails only when libcurl cannot set up a handle, and that is reported as bad_alloc.
  if (!easy_) throw std::bad_alloc();
  CURL* handle = easy_.get();
  curl().easy_setopt(handle, CURLOPT_URL, request.url.c_str());
  // Keeps libcurl from using signals for timeouts, which it would otherwise do when resolving
  // names on this thread.
  curl().easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  // Both the first address and every redirect are limited to http and https.
  curl().easy_setopt(handle, CURLOPT_PROTOCOLS_STR, kLoadableSchemes);
  curl().easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, kLoadableSchemes);
  curl().easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
  curl().easy_setopt(handle, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl().easy_setopt(handle, CURLOPT_NOPROXY, kNoProxyHosts);
  curl().easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
  curl().easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
  if (request.timeoutInterval > 0) {
    curl().easy_setopt(handle, CURLOPT_TIMEOUT_MS, timeoutMilliseconds(request.timeoutInterval));
  }
  setMethodAndBody(request.method);
  setHeaders(request.headers);

  curl().easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CurlTransfer::onHeader);
  curl().easy_setopt(handle, CURLOPT_HEADERDATA, this);
  curl().easy_setopt(handle, CURLOPT_WRITEFUNCTION, &CurlTransfer::onData);
  curl().easy_setopt(handle, CURLOPT_WRITEDATA, this);
  curl().easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, &CurlTransfer::onProgress);
  curl().easy_setopt(handle, CURLOPT_XFERINFODATA, this);
  // libcurl calls onProgress only when NOPROGRESS is 0; without it no BodySent events would be
  // made.
  curl().easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
}

void CurlTransfer::setMethodAndBody(const std::string& method) {
  CURL* handle = easy_.get();
  // GET and HEAD return before the body setup, so they never send a body even when body_ holds
  // bytes.
  if (method == "GET") {
    curl().easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    return;
  }
  if (method == "HEAD") {
    curl().easy_setopt(handle, CURLOPT_NOBODY, 1L);
    return;
  }
  if (method == "POST") {
    curl().easy_setopt(handle, CURLOPT_POST, 1L);
  } else {
    // Only the verb on the request line changes here; the body setup below is shared with POST.
    curl().easy_setopt(handle, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  // PUT and PATCH always send a body with its length, even an empty one. A DELETE with an empty
  // body sends none.
  if (carriesBody(method) || !body_.empty()) {
    // Never a null pointer: libcurl would then read the body from standard input.
    static const char kEmpty[] = "";
    const void* bytes = body_.empty() ? static_cast<const void*>(kEmpty) : body_.data();
    curl().easy_setopt(handle, CURLOPT_POSTFIELDS, bytes);
    // The size is passed explicitly, so bytes containing zeros are sent whole rather than cut at
    // the first zero byte.
    curl().easy_setopt(handle, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
  }
}

void CurlTransfer::setHeaders(const HttpHeaders& headers) {
  for (const auto& [name, value] : headers) {
    // "Name;" is how libcurl sends a field with an empty value.
    appendHeaderLine(value.empty() ? name + ";" : name + ": " + value);
  }
  // Bodies go at once: no peer here waits for "100 Continue".
  if (!headers.contains("Expect")) appendHeaderLine("Expect:");
  // libcurl reads this list while sending, so headerList_ keeps owning it for as long as the
  // transfer runs.
  curl().easy_setopt(easy_.get(), CURLOPT_HTTPHEADER, headerList_.get());
}

void CurlTransfer::appendHeaderLine(const std::string& line) {
  curl_slist* list = curl().slist_append(headerList_.get(), line.c_str());
  if (!list) throw std::bad_alloc();
  (void)headerList_.release();
  headerList_.reset(list);
}

std::size_t CurlTransfer::onHeader(char* buffer, std::size_t size, std::size_t count, void* self) {
  static_cast<CurlTransfer*>(self)->headerLine(std::string_view(buffer, size * count));
  // Returning the whole count tells libcurl that every byte was taken; a smaller number would
  // abort the transfer.
  return size * count;
}

std::size_t CurlTransfer::onData(char* buffer, std::size_t size, std::size_t count, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  // A redirect that libcurl does not follow is held until this point, so its response reaches the
  // sink before its first body chunk.
  transfer->emitPendingResponse();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(buffer);
  transfer->sink_(TransferEvent{Data(bytes, bytes + size * count)});
  return size * count;
}

int CurlTransfer::onProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t uploaded) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  // libcurl often reports unchanged totals, and only growth becomes an event. Totals 0, 16384,
  // 16384 and 20000 give events of 16384 and 3616 bytes.
  if (uploaded > transfer->bodyBytesSent_) {
    const curl_off_t written = uploaded - transfer->bodyBytesSent_;
    transfer->bodyBytesSent_ = uploaded;
    const auto expected = static_cast<std::int64_t>(transfer->body_.size());
    transfer->sink_(TransferEvent{TransferEvent::BodySent{written, uploaded, expected}});
  }
  return 0;
}

void CurlTransfer::headerLine(std::string_view line) {
  // Status and fields are read only once feed returns true.
  if (!parser_.feed(line)) return;
  if (parser_.statusCode() < 200) return;  // interim response, the real one follows
  // Each new head replaces the held one, so after a chain of followed redirects only the last
  // response remains.
  pendingResponse_ =
      UrlResponse{effectiveUrl(), parser_.statusCode(), parser_.headers(), parser_.expectedContentLength()};
  // A redirect libcurl follows is not the response; one it does not follow shows when its body
  // arrives or the transfer ends.
  if (!parser_.isRedirect()) emitPendingResponse();
}

void CurlTransfer::emitPendingResponse() {
  if (!pendingResponse_) return;
  // The response is moved out and the optional cleared, so each response is sent at most once.
  sink_(TransferEvent{std::move(*pendingResponse_)});
  pendingResponse_.reset();
}

void CurlTransfer::complete(CURLcode result) {
  if (result == CURLE_OK) {
    // Sends a held response that onData never sent, such as a body-less redirect that libcurl did
    // not follow.
    emitPendingResponse();
    sink_(TransferEvent{TransferEvent::Finished{}});
    return;
  }
  long osErrno = 0;
  // If getinfo fails, osErrno stays 0, and a connect failure then reads as cannot connect rather
  // than offline.
  curl().easy_getinfo(easy_.get(), CURLINFO_OS_ERRNO, &osErrno);
  // A response still held is dropped on failure, so the delegate receives the error without it.
  sink_(TransferEvent{urlError(urlErrorCodeForCurl(result, osErrno), effectiveUrl())});
}

std::string CurlTransfer::effectiveUrl() const {
  char* url = nullptr;
  curl().easy_getinfo(easy_.get(), CURLINFO_EFFECTIVE_URL, &url);
  // Falls back to the requested address when libcurl has none to report.
  return url ? std::string(url) : requestUrl_;
}

}  // namespace kit
