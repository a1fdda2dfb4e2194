/*
 * Implements a row's getters and setters over its RowFields. Each getter maps the attribute name
 * to an index through the entity and converts the stored field. Each setter stores the value as
 * the attribute's kind and writes nothing when the field already holds it. A stored row reports
 * only its first edit after a save to its registry; if the registry is gone, the row sets its own
 * flag.
 */
#include "kit/data/Row.h"

#include <type_traits>
#include <utility>

#include "kit/data/EntityDescription.h"
#include "kit/data/FieldConversion.h"
#include "kit/data/RowRegistry.h"

namespace kit {

// A new row's fields live in room lent from its own allocation. They start unset and key_ stays 0,
// so the row counts as inserted.
Row::Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry,
         const std::span<std::byte>& room)
    : entity_(&entity), registry_(std::move(registry)), fields_(entity.attributes().size(), room) {}

Row::Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry, std::int64_t key,
         RowFields fields)
    : entity_(&entity), registry_(std::move(registry)), fields_(std::move(fields)), key_(key) {}

FieldView Row::field(std::string_view attribute) const { return fields_[entity_->requireIndex(attribute)]; }

std::string Row::text(std::string_view attribute) const { return textOf(field(attribute)); }

std::int64_t Row::integer(std::string_view attribute) const { return integerOf(field(attribute)); }

double Row::real(std::string_view attribute) const { return realOf(field(attribute)); }

bool Row::boolean(std::string_view attribute) const { return booleanOf(field(attribute)); }

double Row::date(std::string_view attribute) const { return realOf(field(attribute)); }

Value Row::value(std::string_view attribute) const { return valueOfField(field(attribute)); }

bool Row::isNull(std::string_view attribute) const { return std::holds_alternative<std::monostate>(field(attribute)); }

void Row::setText(std::string_view attribute, std::string_view text) { assignContent(attribute, text); }

void Row::setInteger(std::string_view attribute, std::int64_t number) { assignContent(attribute, number); }

void Row::setReal(std::string_view attribute, double number) { assignContent(attribute, number); }

void Row::setBoolean(std::string_view attribute, bool flag) { assignContent(attribute, flag); }

void Row::setDate(std::string_view attribute, double secondsSince1970) { assignContent(attribute, secondsSince1970); }

void Row::setValue(std::string_view attribute, Value value) {
  assign(entity_->requireIndex(attribute), fieldFromValue(std::move(value)));
}

void Row::setNull(std::string_view attribute) { assign(entity_->requireIndex(attribute), FieldValue()); }

namespace {

// The alternative a setter's content is kept as: a text arrives as a view and is kept as a text.
template <typename Content>
constexpr std::size_t keptAs =
    std::is_same_v<Content, std::string_view> ? fieldAlternative<std::string> : fieldAlternative<Content>;

}  // namespace

template <typename Content>
void Row::assignContent(std::string_view attribute, const Content& content) {
  constexpr std::size_t alternative = keptAs<Content>;
  const std::size_t index = entity_->requireIndex(attribute);
  // A setter whose kind differs from the attribute's, such as setText on an integer attribute,
  // goes through assign()'s conversion, so "8" is kept as 8.
  if (keptAlternative(entity_->attributes()[index].type) != alternative) {
    assignConverted(index, content);
    return;
  }
  // A new row's fields start unset: nothing to compare.
  if (!fields_.isUnset(index)) {
    const FieldView current = fields_[index];
    // An equal value leaves both the field and the changed state alone, so setting a row to what
    // it already holds gives a save nothing new to write.
    if (const auto* kept = std::get_if<alternative>(&current); kept != nullptr && *kept == content) return;
  }
  // The branch is chosen at compile time; the static_assert limits Content to text, integer, real
  // and flag.
  if constexpr (std::is_same_v<Content, std::string_view>) {
    fields_.assignText(index, content);
  } else if constexpr (std::is_same_v<Content, std::int64_t>) {
    fields_.assignInteger(index, content);
  } else if constexpr (std::is_same_v<Content, double>) {
    fields_.assignReal(index, content);
  } else {
    static_assert(std::is_same_v<Content, bool>);
    fields_.assignFlag(index, content);
  }
  markChanged();
}

template <typename Content>
void Row::assignConverted(std::size_t index, const Content& content) {
  // Builds the field as the setter's kind; assign() then converts it to the attribute's kind.
  assign(index, FieldValue(std::in_place_index<keptAs<Content>>, content));
}

void Row::assign(std::size_t index, FieldValue value) {
  const AttributeType type = entity_->attributes()[index].type;
  // The value is converted before the comparison, so the comparison sees the kind the value would
  // be stored as.
  if (keptAlternative(type) != value.index()) value = fieldForAttribute(type, std::move(value));
  if (sameField(fields_[index], viewOf(value))) return;
  fields_.assign(index, std::move(value));
  markChanged();
}

void Row::noteFirstEdit() {
  if (auto registry = registry_.lock()) {
    // shared_from_this requires that a std::shared_ptr owns this row.
    registry->rowChanged(shared_from_this());
  } else {
    // With the registry gone, only the flag records the edit, and the edit stays in memory.
    changed_ = true;
  }
}

}  // namespace kit
