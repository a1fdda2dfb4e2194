#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/circles/FeedBook.h"
#include "server/circles/Grow.h"
#include "server/circles/GrowAccess.h"

namespace kit {
class EntityDescription;
}

namespace school {

// Records newest first, and whether older ones follow.
struct GrowRecordPage {
  std::vector<GrowRecord> records;
  bool more = false;
};

// A child's records that carry photos or a video, newest first, and how many pages they fill.
struct GrowAlbumPage {
  std::vector<GrowRecord> records;
  long long pages = 0;
};

// The growth records, with the comments and praises under them.
class GrowBook : public FeedBook {
 public:
  explicit GrowBook(SchoolDatabase& database);

  bool isEmpty() const;
  kit::Result<void> insert(const std::vector<GrowRecord>& records, const std::vector<GrowComment>& comments,
                           const std::vector<GrowPraise>& praises);

  // The scope's records older than the cursor (0: from the newest), at most `size`.
  GrowRecordPage page(const GrowScope& scope, RecordId before, std::size_t size) const;
  // Page `page` (from 1) of the child's records with media.
  GrowAlbumPage album(RecordId kidId, long long page, std::size_t size) const;
  std::optional<GrowRecord> record(RecordId id) const;
  // The record as stored, with its new id.
  kit::Result<GrowRecord> addRecord(GrowRecord record);
  // A record and everything under it.
  kit::Result<void> deleteRecord(RecordId id);

  // Whether a parent keeps their child's records from one other user.
  bool isHiddenFrom(RecordId parentId, RecordId viewerId) const;
  kit::Result<void> setHiddenFrom(RecordId parentId, RecordId viewerId, bool hidden);

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();
};

}  // namespace school
