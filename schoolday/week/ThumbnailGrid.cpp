/*
 * Keeps a growing pool of image-and-button pairs inside a parent view, so a reused cell does not
 * rebuild its thumbnails. show makes pairs only when more paths come than pairs exist. It then
 * frames and fills the first paths.size() pairs and hides the rest. The tap callback lives in one
 * shared slot, so buttons made earlier report to the latest callback.
 */
#include "schoolday/week/ThumbnailGrid.h"

#include <utility>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "widgets/RowCell.h"

ThumbnailGrid::ThumbnailGrid(const std::shared_ptr<kit::View>& parent)
    : parent_(parent), tapped_(std::make_shared<Tapped>()) {}

void ThumbnailGrid::show(const std::vector<std::string>& paths, const std::string& suffix, const FrameOf& frameOf,
                         Tapped tapped) {
  *tapped_ = std::move(tapped);
  const auto parent = parent_.lock();
  // Without the parent, no pairs are made, and paths beyond the existing pairs are then not shown.
  while (parent && items_.size() < paths.size()) {
    // Each button keeps its pool position, which is also the index of the path it shows.
    const std::size_t index = items_.size();
    auto image = FuncPublic::createImagePath(parent, "", std::string(), {}, false);
    auto button = FuncPublic::createButton(
        parent, "", "", FuncPublic::ButtonKind::backgroundImage, {},
        [tapped = tapped_, index](kit::Control&) {
          if (*tapped) (*tapped)(index);
        },
        static_cast<int>(index), std::nullopt, 0);
    items_.push_back({std::move(image), std::move(button)});
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const bool shown = i < paths.size();
    items_[i].image->setHidden(!shown);
    items_[i].button->setHidden(!shown);
    if (!shown) continue;
    const kit::Rect frame = frameOf(i);
    const std::string& path = paths[i];
    // An empty path stays empty instead of becoming just the suffix.
    showImagePath(*items_[i].image, path.empty() ? path : path + suffix, "");
    items_[i].image->setFrame(frame);
    items_[i].button->setFrame(frame);
  }
}
