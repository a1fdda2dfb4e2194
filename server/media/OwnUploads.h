#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/store/SchoolRecords.h"

namespace school {

class MediaFolder;

// The objects one login put under one of its forms' folders: the only ones a record it posts may
// carry. A key read from a link, a feed or a guess names someone else's upload (or no upload at
// all), and a form that names it is refused as though it named nothing, so that a login can
// neither re-publish nor probe another family's photos.
struct OwnUploads {
  const MediaFolder& media;
  std::string_view folder;
  RecordId uploader = 0;

  // Whether the key names an object of the folder stamped with the uploader (UploadRights) and
  // stored.
  bool contains(std::string_view key) const;
  // A form's "reslist": a JSON array text of such keys, at most `most`. Empty text is no keys.
  kit::Result<std::vector<std::string>, ApiRefusal> keysOf(std::string_view reslist, std::size_t most) const;
};

}  // namespace school
