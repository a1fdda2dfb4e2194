#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/data/Attribute.h"
#include "kit/data/EntityIndex.h"
#include "kit/data/NameIndex.h"

namespace kit {

// An entity of the store: a table named after it, one column per attribute. A feature declares
// each of its entities once, as a function-local static that outlives every store and row:
//
//   const kit::EntityDescription& UserModel::entity() {
//     static const kit::EntityDescription description("UserModel", {
//         {"id", kit::AttributeType::text}, {"birthday", kit::AttributeType::date}}, {{{"id"}}});
//     return description;
//   }
//
// An attribute or index added in a later version is added to an existing store file on first
// use, rows kept. An index names declared attributes only. Names must be plain identifiers
// ([A-Za-z_][A-Za-z0-9_]*), unique, and not "Z_PK", which the store keeps for its own row key;
// anything else is a programming error.
class EntityDescription {
 public:
  EntityDescription(std::string name, std::vector<Attribute> attributes, std::vector<EntityIndex> indexes = {});

  // An entity whose attributes are all text, the common case for cached server records.
  static EntityDescription withTextAttributes(std::string name, std::initializer_list<std::string_view> attributeNames,
                                              std::vector<EntityIndex> indexes = {});

  const std::string& name() const { return name_; }
  const std::vector<Attribute>& attributes() const { return attributes_; }
  const std::vector<EntityIndex>& indexes() const { return indexes_; }

  std::optional<std::size_t> indexOf(std::string_view attributeName) const;
  // The index of a declared attribute; an undeclared name is a programming error. Inline, as
  // rows ask it on every get and set.
  std::size_t requireIndex(std::string_view attributeName) const {
    const std::size_t position = attributeIndex_.find(attributeName);
    if (position == NameIndex::absent) undeclared(attributeName);
    return position;
  }

 private:
  [[noreturn]] void undeclared(std::string_view attributeName) const;

  std::string name_;
  std::vector<Attribute> attributes_;
  std::vector<EntityIndex> indexes_;
  NameIndex attributeIndex_;
};

}  // namespace kit
