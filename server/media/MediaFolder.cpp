/*
 * Maps checked object keys to files under one root and writes them inside owner-only folders.
 * Every path comes from pathOf, which gives nothing unless isValidKey passes, so read, placeFor
 * and write all share one key check. placeFor then makes the parent folders through makeFolder,
 * which refuses any folder outside the root. write finds its place first and holds writeMutex_
 * only around the atomic replacement.
 */
#include "server/media/MediaFolder.h"

#include <system_error>
#include <utility>

#include "kit/foundation/Files.h"
#include "kit/foundation/PosixError.h"
#include "kit/foundation/PrivateFiles.h"
#include "server/SchoolError.h"

namespace school {
namespace {

bool isKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}

kit::Result<void> makeOwnFolder(const std::filesystem::path& folder) {
  if (auto made = kit::makePrivateFolder(folder); !made) return kit::failure(fileError("make", folder, made.error()));
  return {};
}

kit::Error invalidKeyError(std::string_view key) {
  return schoolError("the media key \"" + std::string(key) + "\" is not valid");
}

}  // namespace

MediaFolder::MediaFolder(std::filesystem::path root) : root_(std::move(root)) {}

bool MediaFolder::isValidKey(std::string_view key) {
  if (key.empty() || key.size() > 512) return false;
  std::size_t start = 0;
  // The loop ends when start passes the end. A trailing "/" leaves start equal to the size and
  // yields an empty last segment: for "a/b/" the segments are "a", "b" and then "", so the key is
  // refused. A leading "/" fails in the same way on its first segment.
  while (start <= key.size()) {
    const auto end = std::min(key.find('/', start), key.size());
    const auto segment = key.substr(start, end - start);
    if (segment.empty() || segment == "." || segment == "..") return false;
    for (const char c : segment) {
      if (!isKeyCharacter(c)) return false;
    }
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> MediaFolder::pathOf(std::string_view key) const {
  if (!isValidKey(key)) return std::nullopt;
  return root_ / std::filesystem::path(std::string(key));
}

std::optional<kit::Data> MediaFolder::read(std::string_view key) const {
  const auto path = pathOf(key);
  if (!path || !std::filesystem::is_regular_file(*path)) return std::nullopt;
  return kit::readFile(*path);
}

kit::Result<std::filesystem::path> MediaFolder::placeFor(std::string_view key) const {
  auto path = pathOf(key);
  if (!path) return kit::failure(invalidKeyError(key));
  KIT_TRY(makeFolder(path->parent_path()));
  return std::move(*path);
}

kit::Result<void> MediaFolder::makeFolder(const std::filesystem::path& folder) const {
  const auto inside = folder.lexically_relative(root_);
  // An empty relative path (the paths cannot be related) and one that begins with ".." (the folder
  // lies outside the root) are both refused before anything is made.
  if (inside.empty() || *inside.begin() == "..") {
    return kit::failure(fileError("make", folder, std::make_error_code(std::errc::invalid_argument)));
  }
  std::filesystem::path step = root_;
  // The root is made or tightened first, then each level in turn, so every folder from the root
  // down to the target ends up owner-only.
  KIT_TRY(makeOwnFolder(step));
  for (const auto& part : inside) KIT_TRY(makeOwnFolder(step /= part));
  return {};
}

kit::Result<void> MediaFolder::write(std::string_view key, std::string_view bytes) {
  const auto path = KIT_TRY(placeFor(key));
  // The lock is taken after placeFor, so making folders runs unserialised and only the atomic
  // write is exclusive.
  std::lock_guard lock(writeMutex_);
  if (auto written = kit::writeFileAtomically(path, bytes); !written) {
    return kit::failure(fileError("write", path, written.error()));
  }
  return {};
}

}  // namespace school
