#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace kit {
class ViewController;
}

// The full-screen photo browser over server images, loaded through the application's image loader.
namespace photo_viewer {

// `paths` are image-host paths or full URLs; the browser opens at `start`.
void show(kit::ViewController& presenter, const std::vector<std::string>& paths, std::size_t start);

}  // namespace photo_viewer
