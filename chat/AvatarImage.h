#pragma once

#include <string>

namespace kit {
class ImageView;
}

// Shows the picture at `path` on the image host in `view`, with the bundle image `placeholder`
// meanwhile (and alone when `path` is empty). Every image goes through the loader, even a plain
// icon, so that a reused row drops the picture it was still loading for its former content.
void showAvatar(kit::ImageView& view, const std::string& path, const std::string& placeholder);
