/*
 * Turns picture paths into file URLs and presents a photo browser over the given screen, opened at
 * the tapped picture.
 */
#include "schoolday/week/SchedulePhotos.h"

#include <vector>

#include "core/helpers/FuncPublic.h"
#include "kit/ui/PhotoBrowser.h"

void SchedulePhotos::show(const std::shared_ptr<kit::ViewController>& screen, const std::vector<std::string>& paths,
                          std::size_t index) {
  std::vector<kit::BrowserPhoto> photos;
  // A path with no URL becomes an empty URL instead of being dropped, so photo indexes still match
  // thumbnail indexes.
  for (const auto& path : paths) photos.push_back(kit::BrowserPhoto::fromUrl(FuncPublic::fileUrl(path).value_or("")));
  // A null screen, or an index past the last photo, shows nothing.
  if (!screen || index >= photos.size()) return;
  screen->presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), index), true);
}
