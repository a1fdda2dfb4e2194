/*
 * Gives the avatar cell a lazily made, rounded, clipped image view. It fills that view with the
 * placeholder, or asks the current context's image loader to set it.
 */
#include "widgets/BroadcastHeaderCell.h"

#include "core/context/AppContext.h"
#include "kit/gfx/Image.h"
#include "services/ImageLoader.h"

namespace {

constexpr kit::Rect kIconFrame{5, 10, 36, 36};
constexpr double kIconCornerRadius = 5;

}  // namespace

std::shared_ptr<kit::ImageView> BroadcastHeaderCell::iconView() {
  // The content view owns the icon and the weak pointer only finds it again, so later calls reuse
  // it rather than adding another.
  if (auto icon = iconView_.lock()) return icon;
  auto icon = std::make_shared<kit::ImageView>(kIconFrame);
  icon->setContentMode(kit::ContentMode::scaleAspectFill);
  icon->setCornerRadius(kIconCornerRadius);
  icon->setClipsToBounds(true);
  contentView()->addSubview(icon);
  iconView_ = icon;
  return icon;
}

void BroadcastHeaderCell::showAvatar(const std::string& url) {
  const auto icon = iconView();
  auto placeholder = kit::Image::named(placeholderImage);
  const auto& loader = AppContext::current().imageLoader;
  // An empty URL, or a context with no loader, shows the placeholder straight away.
  if (url.empty() || !loader) {
    icon->setImage(std::move(placeholder));
    return;
  }
  loader->setImage(*icon, url, std::move(placeholder));
}
