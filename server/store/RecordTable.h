#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/Value.h"
#include "server/store/RowIds.h"

namespace school {

// One column of a record's table: its name, its stored kind and how the record's member goes in
// and out of a row. A column without `read` and `write` is one the record does not hold: its book
// sets it apart.
template <typename Record>
struct RecordField {
  std::string column;
  kit::AttributeType type;
  std::function<void(const kit::Row&, Record&)> read;
  std::function<void(kit::Row&, const Record&)> write;
};

// A record type's table as one list of fields, so that its description, reading a row and filling
// one cannot disagree. A function-local static, as the store wants its descriptions.
template <typename Record>
class RecordTable {
 public:
  RecordTable(std::string entity, std::vector<RecordField<Record>> fields, std::vector<kit::EntityIndex> indexes = {})
      : fields_(std::move(fields)), description_(std::move(entity), attributes(fields_), std::move(indexes)) {}

  const kit::EntityDescription& description() const { return description_; }

  Record from(const kit::Row& row) const {
    Record record;
    for (const auto& field : fields_) {
      if (field.read) field.read(row, record);
    }
    return record;
  }

  std::vector<Record> from(const std::vector<std::shared_ptr<kit::Row>>& rows) const {
    std::vector<Record> records;
    records.reserve(rows.size());
    for (const auto& row : rows) records.push_back(from(*row));
    return records;
  }

  void fill(kit::Row& row, const Record& record) const {
    for (const auto& field : fields_) {
      if (field.write) field.write(row, record);
    }
  }

  // A new row holding the record, not saved yet.
  std::shared_ptr<kit::Row> insert(kit::Store& store, const Record& record) const {
    auto row = store.insert(description_);
    fill(*row, record);
    return row;
  }

 private:
  static std::vector<kit::Attribute> attributes(const std::vector<RecordField<Record>>& fields) {
    std::vector<kit::Attribute> attributes;
    for (const auto& field : fields) attributes.push_back({field.column, field.type});
    return attributes;
  }

  std::vector<RecordField<Record>> fields_;
  kit::EntityDescription description_;
};

// Gives the record the table's next id and saves it: the record as stored, or why it was not.
template <typename Record>
kit::Result<Record> insertWithNextId(kit::Store& store, const RecordTable<Record>& table, Record record) {
  record.id = nextId(store, table.description());
  KIT_TRY(saveOrDrop(store, {table.insert(store, record)}));
  return record;
}

namespace record_fields {

template <typename Record>
RecordField<Record> text(std::string column, std::string Record::*member) {
  return {column, kit::AttributeType::text,
          [column, member](const kit::Row& row, Record& record) { record.*member = row.text(column); },
          [column, member](kit::Row& row, const Record& record) { row.setText(column, record.*member); }};
}

// A whole number or an enumeration stored as its number.
template <typename Record, typename Number>
requires std::is_integral_v<Number> || std::is_enum_v<Number> RecordField<Record> integer(
    std::string column, Number Record::*member, kit::AttributeType type = kit::AttributeType::integer64) {
  return {column, type,
          [column, member](const kit::Row& row, Record& record) {
            record.*member = static_cast<Number>(row.integer(column));
          },
          [column, member](kit::Row& row, const Record& record) {
            row.setInteger(column, static_cast<std::int64_t>(record.*member));
          }};
}

template <typename Record>
RecordField<Record> boolean(std::string column, bool Record::*member) {
  return {column, kit::AttributeType::boolean,
          [column, member](const kit::Row& row, Record& record) { record.*member = row.boolean(column); },
          [column, member](kit::Row& row, const Record& record) { row.setBoolean(column, record.*member); }};
}

// A time in seconds since 1970, kept as a date.
template <typename Record>
RecordField<Record> date(std::string column, double Record::*member) {
  return {column, kit::AttributeType::date,
          [column, member](const kit::Row& row, Record& record) { record.*member = row.date(column); },
          [column, member](kit::Row& row, const Record& record) { row.setDate(column, record.*member); }};
}

// A time in seconds since 1970, kept as whole seconds as the feeds' files always have.
template <typename Record>
RecordField<Record> wholeSeconds(std::string column, double Record::*member) {
  return {column, kit::AttributeType::integer64,
          [column, member](const kit::Row& row, Record& record) {
            record.*member = static_cast<double>(row.integer(column));
          },
          [column, member](kit::Row& row, const Record& record) {
            row.setInteger(column, school::wholeSeconds(record.*member));
          }};
}

// A JSON array; anything else stored reads as an empty one.
template <typename Record>
RecordField<Record> array(std::string column, kit::Value Record::*member) {
  return {column, kit::AttributeType::transformable,
          [column, member](const kit::Row& row, Record& record) {
            record.*member = row.value(column);
            if (!(record.*member).is_array()) record.*member = kit::Value::array();
          },
          [column, member](kit::Row& row, const Record& record) { row.setValue(column, record.*member); }};
}

// A JSON array kept as its text; anything else stored reads as an empty one.
template <typename Record>
RecordField<Record> arrayText(std::string column, kit::Value Record::*member) {
  return {column, kit::AttributeType::text,
          [column, member](const kit::Row& row, Record& record) {
            record.*member = kit::Value::parse(row.text(column), nullptr, false);
            if (!(record.*member).is_array()) record.*member = kit::Value::array();
          },
          [column, member](kit::Row& row, const Record& record) { row.setText(column, (record.*member).dump()); }};
}

// A column the record does not hold.
template <typename Record>
RecordField<Record> unheld(std::string column, kit::AttributeType type) {
  return {std::move(column), type, {}, {}};
}

}  // namespace record_fields
}  // namespace school
