/*
 * Shows library pictures as a four-column grid of square tiles in a vertically bouncing scroll
 * view. setPictures replaces every tile and wires each tile's touch-up to onTap_ with its index.
 * It then asks for layout and starts thumbnail loads through the grid's PictureLoader.
 * layoutSubviews places the tiles from the current width and sets the content height from the row
 * count.
 */
#include "kit/ui/photos/PhotoGridView.h"

#include <cmath>
#include <utility>

#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/photos/PhotoTile.h"

namespace kit {
namespace {

constexpr int kThumbnailScale = 2;  // pixels per point of a tile

}  // namespace

PhotoGridView::PhotoGridView(Rect frame) : ScrollView(frame) {
  setBackgroundColor(Color::whiteColor());
  setAlwaysBounceVertical(true);
}

void PhotoGridView::setPictures(std::vector<std::filesystem::path> pictures) {
  for (const auto& tile : tiles_) tile->removeFromSuperview();
  tiles_.clear();
  pictures_ = std::move(pictures);
  const auto weak = weakSelf(this);
  for (std::size_t index = 0; index < pictures_.size(); ++index) {
    auto tile = std::make_shared<PhotoTile>(Rect{0, 0, tileSide(), tileSide()});
    tile->setTag(static_cast<int>(index) + 1);
    tile->addTarget(
        [weak, index](Control&) {
          // The target holds the grid only weakly, so tiles never keep their grid alive.
          const auto self = std::static_pointer_cast<PhotoGridView>(weak.lock());
          if (self && self->onTap_) self->onTap_(index);
        },
        ControlEvent::touchUpInside);
    addSubview(tile);
    tiles_.push_back(std::move(tile));
  }
  setNeedsLayout();
  loadThumbnails();
}

std::shared_ptr<PhotoTile> PhotoGridView::tile(std::size_t index) const {
  return index < tiles_.size() ? tiles_[index] : nullptr;
}

// Example: a 320-wide grid gives (320 - 2 * 5) / 4 = 77.5 points per side.
double PhotoGridView::tileSide() const { return (bounds().width() - spacing * (columns + 1)) / columns; }

void PhotoGridView::layoutSubviews() {
  ScrollView::layoutSubviews();
  const double side = tileSide();
  for (std::size_t index = 0; index < tiles_.size(); ++index) {
    const auto column = static_cast<double>(index % columns);
    const auto row = static_cast<double>(index / columns);
    tiles_[index]->setFrame({spacing + column * (side + spacing), spacing + row * (side + spacing), side, side});
  }
  // The content height is one spacing plus one side+spacing per row. Ten pictures at side 77.5
  // make 3 rows: 2 + 3 * 79.5 = 240.5.
  const auto rows = std::ceil(static_cast<double>(tiles_.size()) / columns);
  setContentSize({bounds().width(), spacing + rows * (side + spacing)});
}

void PhotoGridView::loadThumbnails() {
  // Thumbnails are decoded at twice the tile side, so 77.5 points asks for 155 pixels. The side
  // comes from the width at the time setPictures runs.
  const int pixelSide = static_cast<int>(std::ceil(tileSide() * kThumbnailScale));
  for (std::size_t index = 0; index < pictures_.size(); ++index) {
    std::weak_ptr<PhotoTile> tile = tiles_[index];
    // Each completion holds its tile weakly, so a tile already released discards its thumbnail.
    loader_.load(pictures_[index], pixelSide, [tile](std::shared_ptr<Image> thumbnail) {
      if (auto shown = tile.lock()) shown->setPicture(std::move(thumbnail));
    });
  }
}

}  // namespace kit
