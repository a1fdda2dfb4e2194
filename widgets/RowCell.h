#pragma once

#include <string>

namespace kit {
class ImageView;
}

// Shows the picture at a server path (or a full URL) in a reused cell's image view, the named
// placeholder until it arrives. It goes through the image loader even without a path, so the view
// drops a picture it was still loading for the row it showed before.
void showImagePath(kit::ImageView& view, const std::string& path, const std::string& placeholder);
