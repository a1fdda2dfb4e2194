#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/media/MediaKeyFolders.h"
#include "server/routing/ApiRefusal.h"

namespace school {

struct ApiCall;
class MediaFolder;

// A new growth record as "/Grow/addGrow" asks for it, checked the way the composer checks it:
// a text of at most 200 characters (UTF-16 units, as the composer counts), an optional height
// of 50 to 190 cm and weight of 5 to 90 kg, and media the poster uploaded under "grow-up/".
struct GrowDraft {
  static constexpr std::size_t kMostPhotos = 9;
  static constexpr const char* kFolder = media_folders::kGrowRecords;

  std::string content;
  std::string height;
  std::string weight;
  kit::Value piclist = kit::Value::array();
  bool syncToClass = false;

  // The draft, or why it is refused.
  static kit::Result<GrowDraft, ApiRefusal> read(const ApiCall& call, const MediaFolder& media);
};

}  // namespace school
