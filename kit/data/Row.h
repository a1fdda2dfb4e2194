#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kit/data/FieldValue.h"
#include "kit/data/RowFields.h"
#include "kit/foundation/Value.h"

namespace kit {

class EntityDescription;
class RowRegistry;
class EntityTable;

// One row of an entity: a live object shared by everyone who fetched it. A store hands out one
// object per stored row, so two screens holding the same row see each other's edits. Edits are
// kept until the store's next save() writes them.
//
// Getters and setters take a declared attribute name (an undeclared one is a programming error)
// and convert between kinds the way the features read them: text() of an integer attribute is
// its decimal text, integer() of a text attribute is its leading whole number ("12ab" is 12, ""
// is 0), boolean() of a text is true when it starts with y, t or a non-zero digit. An unset
// attribute reads as "", 0, false or a null Value; value() reads any attribute as a Value. A
// value set on an attribute is kept as the attribute's kind ("8" on an integer attribute is 8).
//
// A row belongs to its store's thread. It may outlive its store; edits then stay in memory.
class Row : public std::enable_shared_from_this<Row> {
  struct PrivateTag {};

 public:
  // A new row, its fields in `room` (read as the row is made: see RoomAfterAllocator).
  Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry,
      const std::span<std::byte>& room);
  // A stored row, made with the values read for it.
  Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry, std::int64_t key,
      RowFields fields);
  Row(const Row&) = delete;
  Row& operator=(const Row&) = delete;

  const EntityDescription& entity() const { return *entity_; }

  // Deleted from its store (saved or not); a deleted row is never written again.
  bool isDeleted() const { return deleted_; }
  // Made by Store::insert and not saved yet.
  bool isInserted() const { return key_ == 0 && !deleted_; }
  // Has edits that the next save writes.
  bool hasChanges() const { return changed_ || isInserted(); }

  std::string text(std::string_view attribute) const;
  std::int64_t integer(std::string_view attribute) const;
  double real(std::string_view attribute) const;
  bool boolean(std::string_view attribute) const;
  double date(std::string_view attribute) const;  // seconds since 1970
  Value value(std::string_view attribute) const;
  bool isNull(std::string_view attribute) const;

  void setText(std::string_view attribute, std::string_view text);
  void setInteger(std::string_view attribute, std::int64_t number);
  void setReal(std::string_view attribute, double number);
  void setBoolean(std::string_view attribute, bool flag);
  void setDate(std::string_view attribute, double secondsSince1970);
  void setValue(std::string_view attribute, Value value);
  void setNull(std::string_view attribute);

 private:
  friend class RowRegistry;
  friend class EntityTable;

  FieldView field(std::string_view attribute) const;
  void assign(std::size_t index, FieldValue value);
  // assign() without a temporary field when `content` already is the attribute's kind.
  template <typename Content>
  void assignContent(std::string_view attribute, const Content& content);
  // assign() of `content` to an attribute of another kind: out of the setters' way, as it is rare.
  template <typename Content>
  void assignConverted(std::size_t index, const Content& content);
  // New rows are written whole anyway, deleted ones never again: only a stored row's first edit
  // since its save is noted. Inline, as every setter of a new row asks it.
  void markChanged() {
    if (key_ != 0 && !deleted_ && !changed_) noteFirstEdit();
  }
  void noteFirstEdit();

  const EntityDescription* entity_;
  std::weak_ptr<RowRegistry> registry_;
  RowFields fields_;
  std::int64_t key_ = 0;  // the stored row's key; 0 until first saved
  bool changed_ = false;
  bool deleted_ = false;
};

}  // namespace kit
