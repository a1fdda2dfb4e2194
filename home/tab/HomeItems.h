#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"

// The home grid's item lists on disk: the user's order in the documents file "homeItems.plist"
// and the default order in the bundle's "HomeMenuItems" plist. An item is {"title", "icon",
// "badge"}, all texts.
class HomeItems {
 public:
  static constexpr std::size_t count = 9;

  static std::filesystem::path storedFile();
  // The stored order, when the file reads as an array of exactly `count` items.
  static std::optional<kit::Value> stored();
  // Whether a file stands there that `stored` cannot use.
  static bool storedIsDamaged();
  // The bundle's default list, whatever its count; an empty array when it cannot be read.
  static kit::Value bundled();
  // Replaces the stored file atomically; false when it could not be written.
  static kit::Result<void> store(const kit::Value& items);
  // An item's title, which names its screen; the empty text when the item has none.
  static std::string title(const kit::Value& item);

 private:
  HomeItems() = delete;
};
