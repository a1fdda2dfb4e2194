#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/net/Error.h"
#include "kit/net/UrlConnectionDelegate.h"

namespace kit {
class UrlConnection;
}

namespace services {

// One image fetched over HTTP(S) through kit/net. Its owner keeps it while it loads; letting go
// cancels it. The completion runs once on the main run loop, unless cancelled first.
class ImageDownload final : public kit::UrlConnectionDelegate, public std::enable_shared_from_this<ImageDownload> {
 public:
  // The whole body of a 2xx reply, or the error.
  using Completion = std::function<void(kit::Data bytes, std::optional<kit::Error> error)>;

  static std::shared_ptr<ImageDownload> start(const std::string& url, double timeoutSeconds, Completion completion);

  explicit ImageDownload(Completion completion);
  ~ImageDownload() override;

  void cancel();

  void didReceiveResponse(kit::UrlConnection& connection, const kit::UrlResponse& response) override;
  void didReceiveData(kit::UrlConnection& connection, const kit::Data& chunk) override;
  void didFinishLoading(kit::UrlConnection& connection) override;
  void didFailWithError(kit::UrlConnection& connection, const kit::Error& error) override;

 private:
  void complete(kit::Data bytes, std::optional<kit::Error> error);

  std::shared_ptr<kit::UrlConnection> connection_;
  Completion completion_;
  std::string url_;
  int statusCode_ = 0;
  kit::Data bytes_;
};

}  // namespace services
