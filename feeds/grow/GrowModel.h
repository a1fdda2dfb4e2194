#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached growth records of the child, linked to their comments and praises by the record id
// as text. Main thread only; every change is saved at once.
class GrowModel {
 public:
  static const kit::EntityDescription& entity();

  // Upserts a record dictionary by its "id". With isList its cached comments are replaced by its
  // "comment"; its praises are always replaced by its "praise".
  static std::shared_ptr<kit::Row> saveGrowData(const kit::Value& record, bool isList);
  // A first page: drops the records from its newest id on and those in its range it lacks.
  static void deleteNotin(const kit::Value& page);
  static void deleteByID(std::int64_t recordId);
  // A number that changes each time the record's cached praises or comments are written: a row
  // compares it rather than reading them.
  static std::uint64_t linkedRevision(const std::string& recordId);
  // Growth praises are not toggled locally; the feed reloads them.
  static void savePraise(std::int64_t recordId);

 private:
  GrowModel() = delete;
};

// The cached comments and replies under growth records; each save adds a row.
class GrowComment {
 public:
  static const kit::EntityDescription& entity();

  static std::shared_ptr<kit::Row> saveCommentGroup(const kit::Value& comment, const std::string& recordId);
  static void deleteByGroupid(const std::string& recordId);
  static void deleteById(const std::string& commentId);

 private:
  GrowComment() = delete;
};

// The cached praises of growth records; each save adds a row.
class GrowPraise {
 public:
  static const kit::EntityDescription& entity();

  static void savePraise(const kit::Value& praise, const std::string& recordId);

 private:
  GrowPraise() = delete;
};
