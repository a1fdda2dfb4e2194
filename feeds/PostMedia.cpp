#include "feeds/PostMedia.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/View.h"

namespace {

constexpr const char* kThumbnailSuffix = "@200h_200w_1e_2o";

enum class PostMediaKind { none, photos, video };

PostMediaKind postMediaKindOf(const kit::Value& piclist) {
  if (!piclist.is_array() || piclist.empty()) return PostMediaKind::none;
  const int type = std::atoi(FuncPublic::objTostr(objectForKey(piclist.front(), "type")).c_str());
  if (type == 1) return PostMediaKind::video;
  if (type == 0) return PostMediaKind::photos;
  return PostMediaKind::none;
}

int shownPhotoTiles(int count, const PostMediaLayout& layout) {
  return layout.maxTiles > 0 ? std::min(count, layout.maxTiles) : count;
}

std::shared_ptr<kit::Button> tapArea(kit::View& area, kit::Rect frame, int tag) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setTag(tag);
  area.addSubview(button);
  return button;
}

void fillVideo(kit::View& area, const kit::Value& first, double width, const PostMediaLayout& layout,
               const std::function<void()>& tapped) {
  const std::string res = FuncPublic::objTostr(objectForKey(first, "res"));
  const kit::Rect still{layout.columnX, 0, width / 2 + 50, width / 2};
  // The still sits beside the video under the same name, ending in "jpg"; a name too short to
  // carry an extension has none, and the play button shows alone.
  if (res.size() >= 3)
    FuncPublic::createImagePath(area.shared_from_this(), res.substr(0, res.size() - 3) + "jpg", "", still, false);
  const auto play = tapArea(area, still, 0);
  play->setImage(kit::Image::named("play_icon"));
  play->setBackgroundImage(kit::Image::named("alpha"));
  play->addTarget(
      [tapped](kit::Control&) {
        if (tapped) tapped();
      },
      kit::ControlEvent::touchUpInside);
}

// Covers the last tile with the count of photos that did not fit.
void markHiddenPhotos(const std::shared_ptr<kit::Button>& lastTile, int hidden, double side) {
  lastTile->setBackgroundImage(kit::Image::named("alpha"));
  FuncPublic::createLabel(lastTile, "+ " + std::to_string(hidden), {0, 0, side, side}, 26, false,
                          kit::TextAlignment::center, 1, 0, kit::Color::rgb(255, 255, 255));
}

void fillPhotos(kit::View& area, const kit::Value& piclist, const PostMediaLayout& layout,
                const std::function<void(int)>& tapped) {
  const int count = static_cast<int>(piclist.size());
  const int shown = shownPhotoTiles(count, layout);
  const double side = layout.tileSide;
  for (int tile = 0; tile < shown; ++tile) {
    const kit::Rect frame{layout.columnX + (tile % 3) * (side + 5), (tile / 3) * (side + 5), side, side};
    const std::string res = FuncPublic::objTostr(objectForKey(piclist[static_cast<std::size_t>(tile)], "res"));
    FuncPublic::createImagePath(area.shared_from_this(), res + kThumbnailSuffix, "", frame, false);
    const auto button = tapArea(area, frame, tile);
    button->addTarget(
        [tapped, tile](kit::Control&) {
          if (tapped) tapped(tile);
        },
        kit::ControlEvent::touchUpInside);
    if (tile == shown - 1 && shown < count) markHiddenPhotos(button, count - shown, side);
  }
}

}  // namespace

double PostMedia::fill(kit::View& area, const kit::Value& piclist, double width, const PostMediaLayout& layout,
                       const std::function<void(int)>& photoTapped, const std::function<void()>& videoTapped) {
  for (const auto& subview : std::vector(area.subviews())) subview->removeFromSuperview();
  area.setHidden(!piclist.is_array() || piclist.empty());
  switch (postMediaKindOf(piclist)) {
    case PostMediaKind::video: fillVideo(area, piclist.front(), width, layout, videoTapped); break;
    case PostMediaKind::photos: fillPhotos(area, piclist, layout, photoTapped); break;
    case PostMediaKind::none: break;
  }
  return height(piclist, width, layout);
}

double PostMedia::height(const kit::Value& piclist, double width, const PostMediaLayout& layout) {
  switch (postMediaKindOf(piclist)) {
    case PostMediaKind::video: return width / 2 + layout.gapUnderVideo;
    case PostMediaKind::photos: {
      const int rows = (shownPhotoTiles(static_cast<int>(piclist.size()), layout) + 2) / 3;
      return rows * (layout.tileSide + 5) + 6;
    }
    case PostMediaKind::none: break;
  }
  return 0;
}
