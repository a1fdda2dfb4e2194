#pragma once

#include "kit/data/Attribute.h"
#include "kit/data/FieldValue.h"

namespace kit {

class Statement;

// How field values travel into and out of SQLite columns. Flags are 0 or 1, dates seconds since
// 1970, transformable values JSON text.

// A text is bound in place unless `copyText`: the field must then live until the statement resets.
void bindField(Statement& statement, int index, const FieldValue& field, bool copyText = false);
FieldValue readField(const Statement& statement, int column, AttributeType type);

}  // namespace kit
