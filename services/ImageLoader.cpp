/*
 * Turns each image view or button request into an ImageLoadTarget naming the view, a slot and how
 * to show the image, then hands it to the subclass's load. The slot is what lets a newer load for
 * the same view and state replace the older one.
 */
#include "services/ImageLoader.h"

#include <utility>

#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"

namespace services {
namespace {

// Slot 0 belongs to the image view; buttons use 1 plus the state's value, so a state whose value
// is 0 takes slot 1.
constexpr int kImageViewSlot = 0;
// A button keeps one load per state, after the image view's slot.
constexpr int buttonSlot(kit::ControlState state) { return 1 + static_cast<int>(state); }

}  // namespace

void ImageLoader::setImage(kit::ImageView& view, const std::string& url, std::shared_ptr<kit::Image> placeholder,
                           Completion completion) {
  ImageLoadTarget target{view.weak_from_this(), kImageViewSlot,
                         [](kit::View& shown, const std::shared_ptr<kit::Image>& image) {
                           static_cast<kit::ImageView&>(shown).setImage(image);
                         }};
  load(std::move(target), url, std::move(placeholder), std::move(completion));
}

void ImageLoader::setImage(kit::Button& button, kit::ControlState state, const std::string& url,
                           std::shared_ptr<kit::Image> placeholder, Completion completion) {
  ImageLoadTarget target{button.weak_from_this(), buttonSlot(state),
                         [state](kit::View& shown, const std::shared_ptr<kit::Image>& image) {
                           // State is captured so the image lands on the state the load was asked
                           // for.
                           static_cast<kit::Button&>(shown).setImage(image, state);
                         }};
  load(std::move(target), url, std::move(placeholder), std::move(completion));
}

void ImageLoader::loadRemoteImage(kit::ImageView& view, const std::string& url,
                                  kit::RemoteImageSource::Completion completion) {
  setImage(view, url, nullptr,
           [completion = std::move(completion)](const kit::Result<std::shared_ptr<kit::Image>>& image, const auto&) {
             // A failure reaches the platform's completion as nullptr, and the URL is dropped.
             if (completion) completion(image.valueOr(nullptr));
           });
}

}  // namespace services
