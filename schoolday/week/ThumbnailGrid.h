#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/gfx/Geometry.h"

namespace kit {
class Button;
class ImageView;
class View;
}  // namespace kit

// Square thumbnails in a reused cell, each under a button that reports its index: the views are
// made the first time a row needs that many and hidden while a row needs fewer.
class ThumbnailGrid {
 public:
  using Tapped = std::function<void(std::size_t)>;
  using FrameOf = std::function<kit::Rect(std::size_t)>;

  // The thumbnails go into `parent`.
  explicit ThumbnailGrid(const std::shared_ptr<kit::View>& parent);

  // Shows `paths` (each with `suffix`, unless empty) where `frameOf` places them.
  void show(const std::vector<std::string>& paths, const std::string& suffix, const FrameOf& frameOf, Tapped tapped);

 private:
  struct Item {
    std::shared_ptr<kit::ImageView> image;
    std::shared_ptr<kit::Button> button;
  };

  std::weak_ptr<kit::View> parent_;
  std::vector<Item> items_;
  std::shared_ptr<Tapped> tapped_;
};
