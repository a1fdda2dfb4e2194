#pragma once

#include <filesystem>

namespace e2e {

// Puts the demo pictures into the camera roll of the home folder `home`, as a new device of the
// run script gets them, for the image pickers.
void fillCameraRoll(const std::filesystem::path& home);

}  // namespace e2e
