#include "tools/bundle-images/Catalogue.h"

#include <iterator>

namespace bundle_images {

std::vector<BundleImage> allBundleImages() {
  std::vector<BundleImage> all;
  for (auto group : {launchImages, controlImages, tabIcons, rowIcons, requestFormImages, placeholderImages,
                     chatInputImages, mailboxImages, homeImages, schoolWeekImages, attendanceImages, circleImages}) {
    std::vector<BundleImage> images = group();
    all.insert(all.end(), std::make_move_iterator(images.begin()), std::make_move_iterator(images.end()));
  }
  std::vector<BundleImage> growMenu = growMenuImages();
  all.insert(all.end(), std::make_move_iterator(growMenu.begin()), std::make_move_iterator(growMenu.end()));
  return all;
}

}  // namespace bundle_images
