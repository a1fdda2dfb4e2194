#include "schoolday/SchedulePhotos.h"

#include <vector>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PhotoBrowser.h"
#include "services/ImageLoader.h"

namespace {

// The browser loads addresses through the application's image loader and its caches.
void loadThroughImageLoader(const std::string& url, kit::PhotoBrowser::ImageDone done) {
  const auto loader = AppContext::current().imageLoader;
  if (!loader) return done(nullptr);
  // The loader shows into a view; this one lives until the image has come.
  auto holder = std::make_shared<kit::ImageView>(kit::Rect{});
  loader->setImage(*holder, url, nullptr,
                   [holder, done](const std::shared_ptr<kit::Image>& image, const auto&, const auto&) { done(image); });
}

}  // namespace

void SchedulePhotos::show(const std::shared_ptr<kit::ViewController>& screen, const kit::Value& pictures,
                          std::size_t index) {
  std::vector<kit::BrowserPhoto> photos;
  for (const auto& picture : FuncPublic::objToArray(pictures)) {
    photos.push_back(kit::BrowserPhoto::fromUrl(FuncPublic::fileUrl(picture.value("res", kit::Value())).value_or("")));
  }
  if (!screen || index >= photos.size()) return;
  screen->presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), index, loadThroughImageLoader),
                                true);
}
