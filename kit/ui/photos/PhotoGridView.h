#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "kit/ui/ScrollView.h"
#include "kit/ui/photos/PictureLoader.h"

namespace kit {

class PhotoTile;

// The pictures of the photo library as a grid of square tiles, four to a row, each tile's
// thumbnail decoded off the main thread. A tap on a tile reports its index.
class PhotoGridView final : public ScrollView {
 public:
  static constexpr int columns = 4;
  static constexpr double spacing = 2;

  explicit PhotoGridView(Rect frame);

  void setPictures(std::vector<std::filesystem::path> pictures);
  const std::vector<std::filesystem::path>& pictures() const { return pictures_; }
  std::shared_ptr<PhotoTile> tile(std::size_t index) const;

  void setOnTap(std::function<void(std::size_t index)> onTap) { onTap_ = std::move(onTap); }

  void layoutSubviews() override;

 private:
  double tileSide() const;
  void loadThumbnails();

  std::vector<std::filesystem::path> pictures_;
  std::vector<std::shared_ptr<PhotoTile>> tiles_;
  std::function<void(std::size_t index)> onTap_;
  PictureLoader loader_{"kit.photo-grid"};
};

}  // namespace kit
