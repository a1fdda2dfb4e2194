#include "kit/data/EntityDescription.h"

#include <algorithm>
#include <set>

#include "kit/data/ProgrammingError.h"

namespace kit {
namespace {

bool isIdentifier(std::string_view name) {
  const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
  const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  return !name.empty() && isLetter(name.front()) &&
         std::all_of(name.begin(), name.end(), [&](char c) { return isLetter(c) || isDigit(c); });
}

std::string foldedCase(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
  return name;
}

}  // namespace

EntityDescription::EntityDescription(std::string name, std::vector<Attribute> attributes,
                                     std::vector<IndexedAttributes> indexes)
    : name_(std::move(name)), attributes_(std::move(attributes)), indexes_(std::move(indexes)) {
  // Names become SQL identifiers, so only plain ones are accepted.
  if (!isIdentifier(name_)) programmingError("entity name \"" + name_ + "\" is not an identifier");
  std::set<std::string> seen;
  for (const auto& attribute : attributes_) {
    if (!isIdentifier(attribute.name)) {
      programmingError("attribute \"" + attribute.name + "\" of " + name_ + " is not an identifier");
    }
    // SQL names ignore case, so "Id" and "id" would be one column.
    const std::string folded = foldedCase(attribute.name);
    if (folded == "z_pk") programmingError("attribute name " + attribute.name + " of " + name_ + " is reserved");
    if (!seen.insert(folded).second) {
      programmingError("attribute " + attribute.name + " is declared twice in " + name_);
    }
  }
  for (const auto& index : indexes_) {
    if (index.empty()) programmingError("an index of " + name_ + " names no attribute");
    for (const auto& attributeName : index) requireIndex(attributeName);
  }
}

EntityDescription EntityDescription::withTextAttributes(std::string name,
                                                        std::initializer_list<std::string_view> attributeNames) {
  std::vector<Attribute> attributes;
  attributes.reserve(attributeNames.size());
  for (auto attributeName : attributeNames) attributes.push_back({std::string(attributeName), AttributeType::Text});
  return EntityDescription(std::move(name), std::move(attributes));
}

std::optional<std::size_t> EntityDescription::indexOf(std::string_view attributeName) const {
  // Rows look attributes up on every get and set: the first letter rules most names out cheaply.
  if (attributeName.empty()) return std::nullopt;
  for (std::size_t index = 0; index < attributes_.size(); ++index) {
    const std::string& name = attributes_[index].name;
    if (name.size() == attributeName.size() && name.front() == attributeName.front() && name == attributeName) {
      return index;
    }
  }
  return std::nullopt;
}

std::size_t EntityDescription::requireIndex(std::string_view attributeName) const {
  if (auto index = indexOf(attributeName)) return *index;
  programmingError("entity " + name_ + " has no attribute \"" + std::string(attributeName) + "\"");
}

}  // namespace kit
