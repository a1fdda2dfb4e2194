#pragma once

#include <memory>

namespace kit {

class Image;
class ImageView;
class View;

// What a view and its subviews show now, as an image of its size at the screen's scale.
std::shared_ptr<Image> snapshotImage(View& view);
// An image view of that, with the view's frame (not added anywhere): a stand-in that can be
// moved or faded while the view itself is hidden or changed.
std::shared_ptr<ImageView> snapshotView(View& view);

}  // namespace kit
