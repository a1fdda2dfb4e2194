#include "schoolday/PhotoViewer.h"

#include <memory>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/PhotoBrowser.h"
#include "services/ImageLoader.h"

namespace photo_viewer {
namespace {

// The loader puts images into views: a view of its own carries each one to the browser.
void loadThroughAppLoader(const std::string& url, kit::PhotoBrowser::ImageDone done) {
  const auto loader = AppContext::current().imageLoader;
  if (!loader) return done(nullptr);
  auto carrier = std::make_shared<kit::ImageView>();
  loader->setImage(*carrier, url, nullptr,
                   [carrier, done = std::move(done)](const std::shared_ptr<kit::Image>& image, const auto&,
                                                     const auto&) { done(image); });
}

}  // namespace

void show(kit::ViewController& presenter, const std::vector<std::string>& paths, std::size_t start) {
  std::vector<kit::BrowserPhoto> photos;
  for (const auto& path : paths) photos.push_back(kit::BrowserPhoto::fromUrl(FuncPublic::fileUrl(path).value_or("")));
  presenter.presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), start, &loadThroughAppLoader),
                                  true);
}

}  // namespace photo_viewer
