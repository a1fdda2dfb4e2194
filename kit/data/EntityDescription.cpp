/*
 * Checks an entity's declaration as it is built. The entity and attribute names must be plain
 * identifiers. Attributes may not repeat or use the reserved z_pk name in any case, and each index
 * must name at least one attribute. Failures go to programmingError. attributeIndex_ maps names to
 * positions for indexOf, and withTextAttributes builds an entity whose attributes are all text.
 */
#include "kit/data/EntityDescription.h"

#include <algorithm>
#include <set>

#include "kit/data/ProgrammingError.h"

namespace kit {
namespace {

bool isIdentifier(std::string_view name) {
  // ASCII only: a name holding any other byte, such as an accented letter, is rejected.
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  // A leading digit fails, so "2nd" is refused while "_2nd" passes.
  return !name.empty() && isLetter(name.front()) &&
         std::all_of(name.begin(), name.end(), [&](char c) { return isLetter(c) || isDigit(c); });
}

std::vector<std::string> namesOf(const std::vector<Attribute>& attributes) {
  std::vector<std::string> names;
  names.reserve(attributes.size());
  for (const auto& attribute : attributes) names.push_back(attribute.name);
  return names;
}

std::string foldedCase(std::string name) {
  // Only ASCII capitals are lowered, which covers every letter isIdentifier lets through.
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return name;
}

}  // namespace

EntityDescription::EntityDescription(std::string name, std::vector<Attribute> attributes,
                                     std::vector<EntityIndex> indexes)
    : name_(std::move(name)),
      attributes_(std::move(attributes)),
      indexes_(std::move(indexes)),
      attributeIndex_(namesOf(attributes_)) {
  // Names become SQL identifiers, so only plain ones are accepted.
  if (!isIdentifier(name_)) programmingError("entity name \"" + name_ + "\" is not an identifier");
  std::set<std::string> seen;
  for (const auto& attribute : attributes_) {
    if (!isIdentifier(attribute.name)) {
      programmingError("attribute \"" + attribute.name + "\" of " + name_ + " is not an identifier");
    }
    // SQL names ignore case, so "Id" and "id" would be one column.
    const std::string folded = foldedCase(attribute.name);
    // The check runs after folding, so Z_PK and z_Pk are refused too.
    if (folded == "z_pk") programmingError("attribute name " + attribute.name + " of " + name_ + " is reserved");
    // For example, "Id" and then "id" both fold to "id", so the second insert fails and the entity
    // is refused.
    if (!seen.insert(folded).second) {
      programmingError("attribute " + attribute.name + " is declared twice in " + name_);
    }
  }
  for (const auto& index : indexes_) {
    if (index.attributes.empty()) programmingError("an index of " + name_ + " names no attribute");
    // Indexes are checked only after every attribute has passed, so a malformed attribute is
    // reported before any index that names it.
    for (const auto& attributeName : index.attributes) requireIndex(attributeName);
  }
}

EntityDescription EntityDescription::withTextAttributes(std::string name,
                                                        std::initializer_list<std::string_view> attributeNames,
                                                        std::vector<EntityIndex> indexes) {
  std::vector<Attribute> attributes;
  attributes.reserve(attributeNames.size());
  for (auto attributeName : attributeNames) attributes.push_back({std::string(attributeName), AttributeType::text});
  return EntityDescription(std::move(name), std::move(attributes), std::move(indexes));
}

std::optional<std::size_t> EntityDescription::indexOf(std::string_view attributeName) const {
  const std::size_t position = attributeIndex_.find(attributeName);
  // An undeclared name gives nullopt rather than an error; undeclared exists for callers that want
  // the failure instead.
  if (position == NameIndex::absent) return std::nullopt;
  return position;
}

void EntityDescription::undeclared(std::string_view attributeName) const {
  programmingError("entity " + name_ + " has no attribute \"" + std::string(attributeName) + "\"");
}

}  // namespace kit
