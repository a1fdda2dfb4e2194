#pragma once

#include <filesystem>

#include "kit/foundation/Result.h"

namespace kit {

// The application's folders. The home folder is, in order: the one set with setHome (the
// "--home DIR" option, tests), $POMARU_HOME, $XDG_DATA_HOME/pomaru, ~/.local/share/pomaru.
class AppPaths {
 public:
  AppPaths() = delete;

  static std::filesystem::path home();
  static void setHome(std::filesystem::path folder);  // empty: back to the environment's choice

  static std::filesystem::path documents();    // home/Documents
  static std::filesystem::path library();      // home/Library
  static std::filesystem::path preferences();  // home/Library/Preferences
  static std::filesystem::path caches();       // home/Library/Caches
  static std::filesystem::path resources();    // the bundle's resources

  // Creates Documents, Library/Preferences and Library/Caches, each for the owner only; answers
  // the first folder's failure, having tried them all.
  static Result<void> createFolders();
};

}  // namespace kit
