#pragma once

#include <vector>

#include "kit/foundation/Date.h"
#include "kit/foundation/Result.h"
#include "server/media/MediaKeyFolders.h"
#include "server/schoolday/SignBook.h"
#include "server/schoolday/SignPictures.h"
#include "server/store/SchoolRecords.h"

namespace school {

// The demo attendance of a new data folder, made relative to its first start so that the month
// calendar is never empty: every weekday of this month and the last up to today, with a few
// partial days and absences, and today's sign-ins of every child. The first child (the demo
// parent's) has the gate photos, the card log, the leave and pick-up records and a remark.
struct SignSeed {
  // Where the gate photos are kept: "<folder>/k<child>/<day>-<in|out>.jpg".
  static constexpr const char* kPhotoFolder = media_folders::kGatePhotos;

  SignSeedData data;
  std::vector<GatePicture> pictures;

  static SignSeed make(kit::Date now, const std::vector<Kid>& kids);
  // Fills an empty book with the demo attendance of these children and answers the photos to
  // draw; a book that holds anything is left alone.
  static kit::Result<std::vector<GatePicture>> plant(SignBook& book, const std::vector<Kid>& kids, kit::Date now);
};

}  // namespace school
