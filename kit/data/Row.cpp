#include "kit/data/Row.h"

#include <utility>

#include "kit/data/EntityDescription.h"
#include "kit/data/FieldConversion.h"
#include "kit/data/RowRegistry.h"

namespace kit {

Row::Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry)
    : entity_(&entity), registry_(std::move(registry)), values_(entity.attributes().size()) {}

Row::Row(PrivateTag, const EntityDescription& entity, std::weak_ptr<RowRegistry> registry, std::int64_t key,
         std::vector<FieldValue> values)
    : entity_(&entity), registry_(std::move(registry)), values_(std::move(values)), key_(key) {}

const FieldValue& Row::field(std::string_view attribute) const { return values_[entity_->requireIndex(attribute)]; }

std::string Row::text(std::string_view attribute) const { return textOf(field(attribute)); }

std::int64_t Row::integer(std::string_view attribute) const { return integerOf(field(attribute)); }

double Row::real(std::string_view attribute) const { return realOf(field(attribute)); }

bool Row::boolean(std::string_view attribute) const { return booleanOf(field(attribute)); }

double Row::date(std::string_view attribute) const { return realOf(field(attribute)); }

Value Row::value(std::string_view attribute) const { return valueOfField(field(attribute)); }

bool Row::isNull(std::string_view attribute) const { return std::holds_alternative<std::monostate>(field(attribute)); }

void Row::setText(std::string_view attribute, std::string text) { assignContent(attribute, std::move(text)); }

void Row::setInteger(std::string_view attribute, std::int64_t number) { assignContent(attribute, number); }

void Row::setReal(std::string_view attribute, double number) { assignContent(attribute, number); }

void Row::setBoolean(std::string_view attribute, bool flag) { assignContent(attribute, flag); }

void Row::setDate(std::string_view attribute, double secondsSince1970) { assignContent(attribute, secondsSince1970); }

void Row::setValue(std::string_view attribute, Value value) {
  assign(entity_->requireIndex(attribute), fieldFromValue(std::move(value)));
}

void Row::setNull(std::string_view attribute) { assign(entity_->requireIndex(attribute), FieldValue()); }

template <typename Content>
void Row::assignContent(std::string_view attribute, Content content) {
  const std::size_t index = entity_->requireIndex(attribute);
  FieldValue& slot = values_[index];
  if (keptAlternative(entity_->attributes()[index].type) != fieldAlternative<Content>) {
    assign(index, FieldValue(std::move(content)));
    return;
  }
  if (const auto* current = std::get_if<Content>(&slot); current != nullptr && *current == content) return;
  slot.emplace<Content>(std::move(content));
  markChanged();
}

void Row::assign(std::size_t index, FieldValue value) {
  const AttributeType type = entity_->attributes()[index].type;
  if (keptAlternative(type) != value.index()) value = fieldForAttribute(type, std::move(value));
  if (values_[index] == value) return;
  values_[index] = std::move(value);
  markChanged();
}

void Row::markChanged() {
  // New rows are written whole anyway; deleted ones never again.
  if (key_ == 0 || deleted_ || changed_) return;
  if (auto registry = registry_.lock()) {
    registry->rowChanged(shared_from_this());
  } else {
    changed_ = true;
  }
}

}  // namespace kit
