/*
 * Puts a row's picture in an image view through the app's image loader.
 */
#include "widgets/RowCell.h"

#include <utility>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "services/ImageLoader.h"

void showImagePath(kit::ImageView& view, const std::string& path, const std::string& placeholder) {
  auto placeholderImage = kit::Image::named(placeholder);
  const auto loader = AppContext::current().imageLoader;
  // Without a loader the view shows only the placeholder.
  if (!loader) {
    view.setImage(std::move(placeholderImage));
    return;
  }
  // An empty path sends an empty URL, so the loader still replaces the view's earlier request.
  const auto url = FuncPublic::isEmpty(path) ? std::nullopt : FuncPublic::fileUrl(path);
  loader->setImage(view, url.value_or(""), std::move(placeholderImage));
}
