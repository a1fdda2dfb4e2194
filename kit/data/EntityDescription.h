#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/data/Attribute.h"
#include "kit/data/EntityIndex.h"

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
  // The index of a declared attribute; an undeclared name is a programming error.
  std::size_t requireIndex(std::string_view attributeName) const {
    const std::size_t position = positionOf(attributeName);
    if (position == attributes_.size()) undeclared(attributeName);
    return position;
  }

 private:
  // Length and three letters: cheap, and enough to tell one entity's attribute names apart.
  static std::size_t nameHash(std::string_view name) {
    const auto letter = [&](std::size_t at) { return static_cast<std::size_t>(static_cast<unsigned char>(name[at])); };
    return name.size() * 131 + letter(0) * 31 + letter(name.size() / 2) * 7 + letter(name.size() - 1);
  }
  // Compared a word at a time rather than through memcmp: names are a few letters, and every get
  // and set of a row compares one, so the call would cost more than the comparison. The two
  // words of a name overlap where it is shorter than both together.
  static bool sameName(std::string_view declared, std::string_view asked) {
    const std::size_t size = asked.size();
    if (declared.size() != size) return false;
    if (size > 16) return declared == asked;
    if (size >= 8) return sameWords<std::uint64_t>(declared, asked);
    if (size >= 4) return sameWords<std::uint32_t>(declared, asked);
    for (std::size_t at = 0; at < size; ++at) {
      if (declared[at] != asked[at]) return false;
    }
    return true;
  }
  // The first and the last Word of two texts of one size, at least a Word long, are the same.
  template <typename Word>
  static bool sameWords(std::string_view one, std::string_view other) {
    const auto word = [](std::string_view text, std::size_t at) {
      Word bytes;
      std::memcpy(&bytes, text.data() + at, sizeof bytes);
      return bytes;
    };
    const std::size_t last = one.size() - sizeof(Word);
    return word(one, 0) == word(other, 0) && word(one, last) == word(other, last);
  }
  // Inline, as rows ask it on every get and set; attributes().size() when the name is undeclared.
  std::size_t positionOf(std::string_view attributeName) const {
    if (attributeName.empty()) return attributes_.size();
    const std::size_t mask = positionsByName_.size() - 1;
    for (std::size_t slot = nameHash(attributeName) & mask; positionsByName_[slot] != 0; slot = (slot + 1) & mask) {
      const std::size_t position = positionsByName_[slot] - 1;
      if (sameName(attributes_[position].name, attributeName)) return position;
    }
    return attributes_.size();
  }
  [[noreturn]] void undeclared(std::string_view attributeName) const;

  std::string name_;
  std::vector<Attribute> attributes_;
  std::vector<EntityIndex> indexes_;
  // An open-addressed table of attribute positions by name (position + 1; 0 marks a free
  // slot), twice as large as the attributes or more: rows look a name up on every get and set.
  std::vector<std::uint32_t> positionsByName_;
};

}  // namespace kit
