#include "kit/data/ColumnCodec.h"

#include <string>

#include "kit/data/FieldConversion.h"
#include "kit/data/Statement.h"

namespace kit {

void bindField(Statement& statement, int index, const FieldView& field, bool copyText) {
  if (const auto* text = std::get_if<std::string_view>(&field)) {
    copyText ? statement.bindTextCopy(index, *text) : statement.bindText(index, *text);
  } else if (const auto* integer = std::get_if<std::int64_t>(&field)) {
    statement.bindInteger(index, *integer);
  } else if (const auto* real = std::get_if<double>(&field)) {
    statement.bindReal(index, *real);
  } else if (const auto* flag = std::get_if<bool>(&field)) {
    statement.bindInteger(index, *flag ? 1 : 0);
  } else if (const auto* value = std::get_if<const Value*>(&field); value != nullptr && !(*value)->is_null()) {
    statement.bindTextCopy(index, jsonText(**value));
  } else {
    statement.bindNull(index);
  }
}

namespace {

// A column of an attribute that is not text, read as the attribute keeps it.
FieldValue readNonText(const Statement& statement, int column, AttributeType type) {
  switch (statement.columnType(column)) {
    case Statement::ColumnType::integer: {
      const auto number = statement.columnInteger(column);
      if (type == AttributeType::boolean) return number != 0;
      return number;
    }
    case Statement::ColumnType::real: {
      const double number = statement.columnReal(column);
      if (type == AttributeType::boolean) return number != 0;
      return number;
    }
    case Statement::ColumnType::text:
    case Statement::ColumnType::blob: {
      std::string text(statement.columnText(column));
      if (type == AttributeType::transformable) {
        Value decoded = Value::parse(text, nullptr, false);
        // Text that is not JSON (written by something else) is kept as the text it is.
        if (!decoded.is_discarded()) return fieldForAttribute(type, std::move(decoded));
      }
      return text;
    }
    case Statement::ColumnType::null: break;
  }
  return {};
}

}  // namespace

RowFields readFields(const Statement& statement, int firstColumn, const std::vector<Attribute>& attributes) {
  // Most columns are texts: whatever else a text column holds reads as text, as the attribute
  // says it is. Their sizes are known first, so the row's block is made once.
  std::size_t textBytes = 0;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    if (attributes[i].type != AttributeType::text) continue;
    if (const auto text = statement.columnTextUnlessNull(firstColumn + static_cast<int>(i))) textBytes += text->size();
  }
  RowFields fields(attributes.size(), textBytes);
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const int column = firstColumn + static_cast<int>(i);
    if (attributes[i].type != AttributeType::text) {
      fields.assign(i, readNonText(statement, column, attributes[i].type));
    } else if (const auto text = statement.columnTextUnlessNull(column)) {
      fields.assign(i, FieldView(*text));
    }
  }
  return fields;
}

}  // namespace kit
