#pragma once

#include "kit/ui/PhotoBrowser.h"

// Loads the photo browser's pictures through the application's image loader and its caches.
class SignPhotoLoader {
 public:
  static void load(const std::string& url, kit::PhotoBrowser::ImageDone done);

 private:
  SignPhotoLoader() = delete;
};
