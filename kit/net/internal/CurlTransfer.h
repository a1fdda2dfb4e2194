#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/net/UrlRequest.h"
#include "kit/net/internal/CurlHandles.h"
#include "kit/net/internal/ResponseHeaderParser.h"
#include "kit/net/internal/TransferEvent.h"

namespace kit {

// One request's libcurl easy handle and what it has received so far. Made and used only by the
// network thread, within libcurl's global set-up; it reports through `sink` from within libcurl's
// callbacks and `complete`.
class CurlTransfer {
 public:
  using Sink = std::function<void(TransferEvent)>;

  // Fails for an address that is not "http" or "https", which no transfer may load.
  static Result<void> checkScheme(const std::string& url);

  CurlTransfer(UrlRequest request, Sink sink);
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;

  CURL* handle() const { return easy_.get(); }
  // libcurl is done with the handle: reports the end.
  void complete(CURLcode result);

 private:
  static std::size_t onHeader(char* buffer, std::size_t size, std::size_t count, void* self);
  static std::size_t onData(char* buffer, std::size_t size, std::size_t count, void* self);
  static int onProgress(void* self, curl_off_t downloadTotal, curl_off_t downloaded, curl_off_t uploadTotal,
                        curl_off_t uploaded);

  void setMethodAndBody(const std::string& method);
  void setHeaders(const HttpHeaders& headers);
  void appendHeaderLine(const std::string& line);
  void headerLine(std::string_view line);
  void emitPendingResponse();
  std::string effectiveUrl() const;

  CurlEasy easy_;
  CurlList headerList_;
  Data body_;  // libcurl reads it in place
  std::string requestUrl_;
  Sink sink_;
  ResponseHeaderParser parser_;
  std::optional<UrlResponse> pendingResponse_;
  curl_off_t bodyBytesSent_ = 0;
};

}  // namespace kit
