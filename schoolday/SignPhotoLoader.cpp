#include "schoolday/SignPhotoLoader.h"

#include <memory>

#include "core/context/AppContext.h"
#include "kit/ui/ImageView.h"
#include "services/ImageLoader.h"

void SignPhotoLoader::load(const std::string& url, kit::PhotoBrowser::ImageDone done) {
  const auto loader = AppContext::current().imageLoader;
  if (!loader || url.empty()) return;
  // The loader delivers into a view; this one lives until the picture arrives.
  auto holder = std::make_shared<kit::ImageView>();
  loader->setImage(
      *holder, url, nullptr,
      [holder, done = std::move(done)](const std::shared_ptr<kit::Image>& image, const auto&, const auto&) {
        if (image) done(image);
      });
}
