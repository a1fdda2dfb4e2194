#pragma once

#include <string>

namespace kit {

// The kinds an entity attribute can have; each maps to one typed column of the entity's table.
enum class AttributeType {
  text,
  integer16,
  integer32,
  integer64,
  floatingPoint,
  boolean,
  date,           // seconds since 1970, as kit::Clock counts them
  transformable,  // any kit::Value, kept as JSON
};

// One declared attribute of an entity. Every attribute is optional: an unset one reads as null.
struct Attribute {
  std::string name;
  AttributeType type = AttributeType::text;

  bool operator==(const Attribute&) const = default;
};

}  // namespace kit
