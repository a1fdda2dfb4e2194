#pragma once

#include <memory>
#include <string>

#include "kit/ui/CollectionViewCell.h"
#include "kit/ui/ImageView.h"

// One chosen recipient's avatar in the recipient strip.
class BroadcastHeaderCell : public kit::CollectionViewCell {
 public:
  static constexpr const char* placeholderImage = "u_head";

  // The 36 × 36 rounded avatar, made on first use.
  std::shared_ptr<kit::ImageView> iconView();
  // Shows the avatar at `url` through the image loader, the placeholder until it arrives.
  void showAvatar(const std::string& url);

 private:
  std::weak_ptr<kit::ImageView> iconView_;
};

// One chosen recipient: the avatar's full URL and the id the screen chose it by.
struct BroadcastHeaderViewModel {
  std::string image;
  std::string imageId;
};
