#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "kit/data/Attribute.h"
#include "kit/data/FieldValue.h"
#include "kit/foundation/Value.h"

namespace kit {

FieldValue fieldFromValue(Value&& value);
FieldValue fieldFromValue(const Value& value);
Value valueOfField(const FieldView& field);

// `field` as an attribute of `type` keeps it: numbers for numeric kinds, text for text, a flag
// for booleans. A text that is not a number stays text on a numeric attribute (SQLite keeps it
// as is), so neither a stored value nor a compared one is ever lost or invented.
FieldValue fieldForAttribute(AttributeType type, FieldValue field);
// The alternative an attribute of `type` keeps its values in; a field holding it needs no
// conversion (Transformable, whose Value may be null, always goes through fieldForAttribute).
// Inline: every set of a field asks it.
inline std::size_t keptAlternative(AttributeType type) {
  switch (type) {
    case AttributeType::text: return fieldAlternative<std::string>;
    case AttributeType::integer16:
    case AttributeType::integer32:
    case AttributeType::integer64: return fieldAlternative<std::int64_t>;
    case AttributeType::floatingPoint:
    case AttributeType::date: return fieldAlternative<double>;
    case AttributeType::boolean: return fieldAlternative<bool>;
    case AttributeType::transformable: break;
  }
  return std::variant_npos;
}

// A value's JSON text; text that is not valid UTF-8 is repaired rather than refused.
std::string jsonText(const Value& value);

// Readings the way the features read values; unset reads as "", 0 or false.
std::string textOf(const FieldView& field);
std::int64_t integerOf(const FieldView& field);  // a text's leading whole number
double realOf(const FieldView& field);           // a text's leading number
bool booleanOf(const FieldView& field);          // a text starting with y, t or a non-zero digit

}  // namespace kit
