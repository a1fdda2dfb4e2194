/*
 * Maps each query shape to one prepared Statement, compiling it on the first miss; a failed
 * compile is not stored, so it is tried again next time.
 */
#include "kit/data/StatementCache.h"

#include <functional>
#include <string>
#include <utility>

#include "kit/data/Database.h"

namespace kit {

std::size_t StatementCache::ShapeHash::operator()(const Query::Shape& shape) const {
  std::size_t hash = std::hash<const void*>{}(shape.predicate);
  const auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
  mix(static_cast<std::size_t>(shape.result));
  // Both flags are packed into one value, so each of the four combinations mixes differently.
  mix((shape.excludesDeleted ? 2U : 0U) | (shape.limited ? 1U : 0U));
  mix(std::hash<std::string>{}(shape.order));
  return hash;
}

Statement* StatementCache::statementFor(const Query& query) {
  Query::Shape shape = query.shape();
  if (auto found = statements_.find(shape); found != statements_.end()) return &found->second;
  Statement statement = database_.prepare(query.sql(), true);
  if (!statement.isValid()) return nullptr;
  // unordered_map keeps elements in place on rehash, so the returned pointer stays valid as shapes
  // are added.
  return &statements_.emplace(std::move(shape), std::move(statement)).first->second;
}

}  // namespace kit
