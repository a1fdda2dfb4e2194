#pragma once

#include <vector>

#include "kit/data/Attribute.h"
#include "kit/data/FieldValue.h"
#include "kit/data/RowFields.h"

namespace kit {

class Statement;

// How field values travel into and out of SQLite columns. Flags are 0 or 1, dates seconds since
// 1970, transformable values JSON text.

// A text is bound in place unless `copyText`: what it views must then live until the statement
// resets.
void bindField(Statement& statement, int index, const FieldView& field, bool copyText = false);
// Binds a row's fields in order from parameter `firstIndex` on, texts in place; answers the
// parameter after the last.
int bindFields(Statement& statement, int firstIndex, const RowFields& fields);
// The attributes' values from the result columns that start at `firstColumn`.
RowFields readFields(const Statement& statement, int firstColumn, const std::vector<Attribute>& attributes);

}  // namespace kit
