#include "kit/ui/web/PageImages.h"

#include <utility>

#include "kit/foundation/Dispatch.h"
#include "kit/foundation/MainThread.h"
#include "kit/gfx/Image.h"
#include "kit/net/UrlConnection.h"
#include "kit/ui/web/WebAddress.h"

namespace kit::web {

PageImages::PageImages(Arrival arrival)
    : arrival_(std::move(arrival)), decoding_(DispatchQueue::serial("WebView.images")) {}

PageImages::~PageImages() = default;

void PageImages::load(const std::vector<std::string>& addresses) {
  assertMainThread("PageImages::load");
  const auto keepAlive = shared_from_this();  // a refused image may end the page, and with it this
  std::vector<std::string> refused;
  for (const auto& address : addresses) {
    if (exchanges_.contains(address)) continue;
    if (isFetchableAddress(address)) {
      fetch(address);
    } else {
      refused.push_back(address);
    }
  }
  // Told after every fetch has started, so the pending count never drops to zero on the way.
  for (const auto& address : refused) arrival_(address, nullptr);
}

void PageImages::fetch(const std::string& address) {
  UrlRequest request;
  request.url = address;
  request.timeoutInterval = timeoutSeconds;
  std::weak_ptr<PageImages> weak = weak_from_this();
  exchanges_[address] = UrlConnection::send(std::move(request), [weak, address](UrlResult result) {
    auto self = weak.lock();
    if (!self) return;
    const bool ok = result && result->response.statusCode >= 200 && result->response.statusCode <= 299;
    if (!ok) return self->arrive(address, nullptr);
    self->decode(address, std::move(result->data));
  });
}

void PageImages::decode(const std::string& address, Data bytes) {
  std::weak_ptr<PageImages> weak = weak_from_this();
  decoding_->async([weak, address, bytes = std::move(bytes)] {
    std::shared_ptr<Image> image = Image::fromData(bytes);
    dispatchMain([weak, address, image = std::move(image)] {
      if (auto self = weak.lock()) self->arrive(address, image);
    });
  });
}

void PageImages::arrive(const std::string& address, std::shared_ptr<Image> image) {
  // The owner may start another page, and let go of this one, while it hears of the image.
  const auto keepAlive = shared_from_this();
  exchanges_.erase(address);
  arrival_(address, std::move(image));
}

}  // namespace kit::web
