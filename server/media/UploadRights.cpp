/*
 * Decides upload rights from the key alone. A key must split into exactly three slash-separated
 * parts, its first part must be one of the five upload folders, and its name must carry the
 * uploader's account between its first two dashes. mayUpload compares that account with the
 * caller's.
 */
#include "server/media/UploadRights.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "server/media/MediaKeyFolders.h"

namespace school {
namespace {

constexpr std::array<std::string_view, 5> kUploadFolders = {media_folders::kFeedbackPhotos, media_folders::kGrowRecords,
                                                            media_folders::kCourseAnswers, media_folders::kOwnAvatars,
                                                            media_folders::kKidAvatars};

// The parts of "<folder>/<day>/<name>"; nothing for a key of more or fewer parts.
std::optional<std::array<std::string_view, 3>> partsOf(std::string_view key) {
  const auto first = key.find('/');
  // Requires exactly two slashes: a key with fewer, or with a third, gives nothing.
  const auto second = first == std::string_view::npos ? first : key.find('/', first + 1);
  if (second == std::string_view::npos || key.find('/', second + 1) != std::string_view::npos) return std::nullopt;
  return std::array{key.substr(0, first), key.substr(first + 1, second - first - 1), key.substr(second + 1)};
}

}  // namespace

std::optional<RecordId> uploaderOf(std::string_view key) {
  const auto parts = partsOf(key);
  if (!parts || std::find(kUploadFolders.begin(), kUploadFolders.end(), (*parts)[0]) == kUploadFolders.end()) {
    return std::nullopt;
  }
  const std::string_view name = (*parts)[2];
  // In "1700000000-42-abci0.jpg" the stamp between the first and second dash is "42"; a name with
  // fewer than two dashes gives nothing.
  const auto first = name.find('-');
  const auto second = first == std::string_view::npos ? first : name.find('-', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view stamp = name.substr(first + 1, second - first - 1);
  RecordId account = 0;
  const auto [stop, error] = std::from_chars(stamp.data(), stamp.data() + stamp.size(), account);
  // The stamp must be a whole positive number with nothing after it.
  if (stamp.empty() || error != std::errc() || stop != stamp.data() + stamp.size() || account <= 0) return std::nullopt;
  return account;
}

// A key of another form gives nothing, which never equals an account, so such a key is always
// refused.
bool mayUpload(std::string_view key, RecordId account) { return uploaderOf(key) == account; }

}  // namespace school
