#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/data/Predicate.h"
#include "kit/data/SortKey.h"

namespace kit {

class EntityDescription;

// What to fetch: rows of one entity, filtered, sorted and limited.
//
//   store.fetch(kit::FetchRequest(GroupModel::entity())
//                   .where({"categ=%@ and mr_user=%@", categ, userId})
//                   .sortBy("add_time", false)
//                   .limit(10));
//
// Without sort keys rows come in store order (the order they were first saved).
class FetchRequest {
 public:
  explicit FetchRequest(const EntityDescription& entity) : entity_(&entity) {}

  FetchRequest& where(Predicate predicate);
  FetchRequest& sortBy(std::string attribute, bool ascending = true);
  FetchRequest& sortBy(std::vector<SortKey> keys);
  // At most this many rows; 0 means no limit.
  FetchRequest& limit(std::size_t rows);

  const EntityDescription& entity() const { return *entity_; }
  const Predicate& predicate() const { return predicate_; }
  const std::vector<SortKey>& sortKeys() const { return sortKeys_; }
  std::size_t rowLimit() const { return rowLimit_; }

 private:
  const EntityDescription* entity_;
  Predicate predicate_;
  std::vector<SortKey> sortKeys_;
  std::size_t rowLimit_ = 0;
};

}  // namespace kit
