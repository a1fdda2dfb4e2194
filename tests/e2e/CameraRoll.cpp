/*
 * Copies each file in the bundle's demo photos folder into the home's photo library folder,
 * creating that folder first and overwriting pictures already there.
 */
#include "tests/e2e/CameraRoll.h"

#include "kit/foundation/Bundle.h"
#include "kit/ui/photos/PhotoLibrary.h"

namespace e2e {

namespace fs = std::filesystem;

void fillCameraRoll(const fs::path& home) {
  const fs::path roll = home / kit::PhotoLibrary::folderName;
  fs::create_directories(roll);
  for (const auto& picture : fs::directory_iterator(kit::Bundle::resourcePath() / "demo" / "photos")) {
    fs::copy_file(picture.path(), roll / picture.path().filename(), fs::copy_options::overwrite_existing);
  }
}

}  // namespace e2e
