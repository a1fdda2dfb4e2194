#include "schoolday/PhotoViewer.h"

#include <memory>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/PhotoBrowser.h"

namespace photo_viewer {

void show(kit::ViewController& presenter, const std::vector<std::string>& paths, std::size_t start) {
  std::vector<kit::BrowserPhoto> photos;
  for (const auto& path : paths) photos.push_back(kit::BrowserPhoto::fromUrl(FuncPublic::fileUrl(path).value_or("")));
  presenter.presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), start), true);
}

}  // namespace photo_viewer
