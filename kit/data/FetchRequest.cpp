/*
 * Builder setters for a fetch request, each returning the request so calls chain. where replaces
 * an earlier predicate, while sortBy appends, so the first key added sorts first.
 */
#include "kit/data/FetchRequest.h"

#include <utility>

namespace kit {

FetchRequest& FetchRequest::where(Predicate predicate) {
  predicate_ = std::move(predicate);
  return *this;
}

FetchRequest& FetchRequest::sortBy(std::string attribute, bool ascending) {
  sortKeys_.push_back({std::move(attribute), ascending});
  return *this;
}

FetchRequest& FetchRequest::sortBy(std::vector<SortKey> keys) {
  for (auto& key : keys) sortKeys_.push_back(std::move(key));
  return *this;
}

FetchRequest& FetchRequest::limit(std::size_t rows) {
  rowLimit_ = rows;
  return *this;
}

}  // namespace kit
