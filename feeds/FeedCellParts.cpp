/*
 * Builds the labels, images, linked rows and photo browsing that both feed cells share, and keeps
 * no state of its own. Images go through the application context's image loader, linked rows are
 * read from the default store, and the photo list is turned into paths by FeedsApi before the
 * browser shows it.
 */
#include "feeds/FeedCellParts.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/FeedsApi.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/FetchRequest.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "schoolday/PhotoViewer.h"
#include "services/ImageLoader.h"

namespace feed_cell {

std::shared_ptr<kit::Label> makeLabel(const std::shared_ptr<kit::View>& parent, kit::Rect frame, double size,
                                      kit::Color color) {
  auto label = std::make_shared<kit::Label>(frame);
  label->setFont(kit::Font::system(size));
  label->setTextColor(color);
  parent->addSubview(label);
  return label;
}

void loadImage(kit::ImageView& view, const std::string& path, const std::string& placeholder) {
  auto placeholderImage = kit::Image::named(placeholder);
  const auto loader = AppContext::current().imageLoader;
  const auto url = FuncPublic::fileUrl(path);
  // Without a loader, a file URL for the path, or any path at all, the placeholder is set at once
  // and nothing is fetched.
  if (!loader || !url || path.empty()) {
    view.setImage(std::move(placeholderImage));
    return;
  }
  loader->setImage(view, *url, std::move(placeholderImage));
}

// Filters with a predicate whose placeholder takes `postId`, and sorts by "add_time" ascending.
std::vector<std::shared_ptr<kit::Row>> linkedRows(const kit::EntityDescription& entity, const std::string& key,
                                                  const std::string& postId) {
  // `key` is one of our own column names, never outside input; the id goes in as an argument.
  return kit::Store::defaultStore().fetch(
      kit::FetchRequest(entity).where({key + " == %@", postId}).sortBy("add_time", true));
}

std::vector<NamedUser> likersOf(const std::vector<std::shared_ptr<kit::Row>>& praises) {
  std::vector<NamedUser> likers;
  likers.reserve(praises.size());
  // Keeps the praise order and copies only the three text columns a liker entry needs.
  for (const auto& praise : praises) {
    likers.push_back({.nickname = praise->text("nickname"),
                      .account_id = praise->text("account_id"),
                      .easemob_username = praise->text("easemob_username")});
  }
  return likers;
}

// The tile number becomes the browser's starting index.
void presentPhotos(kit::ViewController& controller, const kit::Value& piclist, int tile) {
  // The browser loads the addresses through the application's image loader, as the cells do.
  photo_viewer::show(controller, FeedsApi::mediaPaths(piclist), static_cast<std::size_t>(tile));
}

}  // namespace feed_cell
