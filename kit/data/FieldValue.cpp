/*
 * Turns an owned FieldValue into a FieldView that borrows it, and compares views; a held Value is
 * pointed at rather than copied, so sameField compares such Values by content, not address.
 */
#include "kit/data/FieldValue.h"

namespace kit {

FieldView viewOf(const FieldValue& field) {
  return std::visit(
      [](const auto& content) -> FieldView {
        if constexpr (std::is_same_v<std::decay_t<decltype(content)>, Value>) {
          return &content;
        } else {
          return content;
        }
      },
      field);
}

bool sameField(const FieldView& left, const FieldView& right) {
  if (left.index() != right.index()) return false;
  if (const auto* value = std::get_if<const Value*>(&left)) return **value == *std::get<const Value*>(right);
  return left == right;
}

}  // namespace kit
