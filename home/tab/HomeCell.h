#pragma once

#include <memory>

#include "kit/foundation/Value.h"
#include "kit/ui/CollectionViewCell.h"

namespace kit {
class ImageView;
class Label;
}  // namespace kit

// One home grid item: its icon, its title and a red dot while it has news.
class HomeCell : public kit::CollectionViewCell {
 public:
  HomeCell();

  std::shared_ptr<kit::ImageView> imageView();
  std::shared_ptr<kit::Label> titleLabel();
  std::shared_ptr<kit::Label> badgeLabel();

  // Shows a home item {"title", "icon", "badge"}.
  void show(const kit::Value& item);

  void layoutSubviews() override;

 private:
  std::weak_ptr<kit::ImageView> imageView_;
  std::weak_ptr<kit::Label> titleLabel_;
  std::weak_ptr<kit::Label> badgeLabel_;
};
