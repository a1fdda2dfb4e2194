#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"

namespace school {

// A folder of media files named by object keys ("grow-up/2024-05-01/1714550000i0.jpg"). Keys
// are checked before they become paths, so no key reaches outside the folder. The folder and its
// subfolders are the owner's alone, as the rest of the data folder; so is every file written.
class MediaFolder {
 public:
  explicit MediaFolder(std::filesystem::path root);

  // Segments of ASCII letters, digits, "-", "_" and ".", joined by single "/"; no empty, "." or
  // ".." segment, no leading "/"; at most 512 characters.
  static bool isValidKey(std::string_view key);

  const std::filesystem::path& root() const { return root_; }
  // The file of a valid key; nothing for an invalid one.
  std::optional<std::filesystem::path> pathOf(std::string_view key) const;
  std::optional<kit::Data> read(std::string_view key) const;
  // The file of a valid key, its folders made (owner-only) for a writer that fills it itself.
  kit::Result<std::filesystem::path> placeFor(std::string_view key) const;
  // Makes `folder` (a path inside the root, as pathOf gives) and every folder between, owner-only:
  // the one place media folders are made. Those already there are tightened, so that the folders
  // of an older service close too.
  kit::Result<void> makeFolder(const std::filesystem::path& folder) const;
  // Replaces the file atomically. Writes are serialised: two writers of one key never share the
  // temporary file.
  kit::Result<void> write(std::string_view key, std::string_view bytes);

 private:
  std::filesystem::path root_;
  std::mutex writeMutex_;
};

}  // namespace school
