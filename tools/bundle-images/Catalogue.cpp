/*
 * Gathers every group of bundle images into one list: first the fourteen groups in the loop, in
 * their listed order, then the chat screen, growth cell and live images.
 */
#include "tools/bundle-images/Catalogue.h"

#include <iterator>
#include <utility>

namespace bundle_images {

std::vector<BundleImage> allBundleImages() {
  std::vector<BundleImage> all;
  // Every group function has the same signature, so the braced list holds function pointers, and
  // each group's images are moved into the result.
  for (auto group :
       {launchImages, controlImages, tabIcons, rowIcons, requestFormImages, placeholderImages, chatInputImages,
        mailboxImages, homeImages, schoolWeekImages, attendanceImages, circleImages, contactImages, growMenuImages}) {
    std::vector<BundleImage> images = group();
    all.insert(all.end(), std::make_move_iterator(images.begin()), std::make_move_iterator(images.end()));
  }
  for (const auto& image : chatScreenImages()) all.push_back(image);
  for (const auto& image : growCellImages()) all.push_back(image);
  for (const auto& image : liveImages()) all.push_back(image);
  return all;
}

}  // namespace bundle_images
