#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Data.h"
#include "kit/net/UrlExchange.h"

namespace kit {
class DispatchQueue;
class Image;
}  // namespace kit

namespace kit::web {

// Fetches a page's images over HTTP and decodes them on a serial queue, handing each back on the
// main run loop: the image, or nullptr when it could not be had. Main thread only. Letting it go
// cancels what is still on its way.
class PageImages : public std::enable_shared_from_this<PageImages> {
 public:
  using Arrival = std::function<void(const std::string& address, std::shared_ptr<Image> image)>;

  static constexpr double timeoutSeconds = 30;

  explicit PageImages(Arrival arrival);
  ~PageImages();
  PageImages(const PageImages&) = delete;
  PageImages& operator=(const PageImages&) = delete;

  // Each address once; an address that is not http or https arrives at once as nullptr.
  void load(const std::vector<std::string>& addresses);
  std::size_t pendingCount() const { return exchanges_.size(); }

 private:
  void fetch(const std::string& address);
  void decode(const std::string& address, Data bytes);
  void arrive(const std::string& address, std::shared_ptr<Image> image);

  Arrival arrival_;
  std::shared_ptr<DispatchQueue> decoding_;
  std::map<std::string, UrlExchange> exchanges_;  // fetched or being decoded
};

}  // namespace kit::web
