#include "kit/data/ColumnCodec.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "kit/data/FieldConversion.h"
#include "kit/data/Statement.h"

namespace kit {

namespace {

// One field's content, as FieldView holds it, bound where `index` says.
struct ContentBinder {
  Statement& statement;
  int index;
  bool copyText;

  void operator()(std::monostate) const { statement.bindNull(index); }
  void operator()(std::int64_t number) const { statement.bindInteger(index, number); }
  void operator()(double number) const { statement.bindReal(index, number); }
  void operator()(bool flag) const { statement.bindInteger(index, flag ? 1 : 0); }
  void operator()(std::string_view text) const {
    copyText ? statement.bindTextCopy(index, text) : statement.bindText(index, text);
  }
  void operator()(const Value* value) const {
    if (value == nullptr || value->is_null()) {
      statement.bindNull(index);
    } else {
      statement.bindTextCopy(index, jsonText(*value));
    }
  }
};

}  // namespace

void bindField(Statement& statement, int index, const FieldView& field, bool copyText) {
  std::visit(ContentBinder{statement, index, copyText}, field);
}

int bindFields(Statement& statement, int firstIndex, const RowFields& fields) {
  int index = firstIndex;
  for (std::size_t i = 0; i < fields.size(); ++i) fields.visit(i, ContentBinder{statement, index++, false});
  return index;
}

namespace {

// Rows of most entities fit here; wider ones take the heap.
constexpr std::size_t kColumnsInPlace = 32;

// A column of an attribute that is not text, read as the attribute keeps it. What it views lives
// in the statement's row; a decoded transformable value goes to `decoded` and reads as unset here.
FieldView readNonText(const Statement& statement, int column, AttributeType type, FieldValue& decoded) {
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
      const std::string_view text = statement.columnText(column);
      if (type == AttributeType::transformable) {
        Value value = Value::parse(std::string(text), nullptr, false);
        // Text that is not JSON (written by something else) is kept as the text it is.
        if (!value.is_discarded()) {
          decoded = fieldForAttribute(type, std::move(value));
          return {};
        }
      }
      return text;
    }
    case Statement::ColumnType::null: break;
  }
  return {};
}

}  // namespace

RowFields readFields(const Statement& statement, int firstColumn, const std::vector<Attribute>& attributes) {
  // The columns are viewed where SQLite holds them, then copied once into a block of their size.
  std::array<FieldView, kColumnsInPlace> inPlace;
  std::vector<FieldView> spilled(attributes.size() > kColumnsInPlace ? attributes.size() : 0);
  const std::span<FieldView> views = spilled.empty() ? std::span(inPlace).first(attributes.size()) : std::span(spilled);
  std::vector<std::pair<std::size_t, FieldValue>> decoded;
  for (std::size_t i = 0; i < attributes.size(); ++i) {
    const int column = firstColumn + static_cast<int>(i);
    // Most columns are texts: whatever else a text column holds reads as text, as the attribute
    // says it is.
    if (attributes[i].type == AttributeType::text) {
      if (const auto text = statement.columnTextUnlessNull(column)) views[i] = *text;
      continue;
    }
    FieldValue value;
    views[i] = readNonText(statement, column, attributes[i].type, value);
    if (!std::holds_alternative<std::monostate>(value)) decoded.emplace_back(i, std::move(value));
  }
  RowFields fields(views);
  for (auto& [index, value] : decoded) fields.assign(index, std::move(value));
  return fields;
}

}  // namespace kit
