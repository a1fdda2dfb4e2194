/*
 * Writes a value as plain text according to its kind, and tells which kinds count as a single
 * field value; null and discarded values both give the empty text.
 */
#include "core/text/ValueDescription.h"

#include <array>
#include <charconv>

std::string ValueDescription::of(const kit::Value& value) {
  switch (value.type()) {
    case kit::Value::value_t::null:
    case kit::Value::value_t::discarded: return {};
    case kit::Value::value_t::string: return value.get_ref<const std::string&>();
    case kit::Value::value_t::boolean: return value.get<bool>() ? "1" : "0";
    case kit::Value::value_t::number_integer: return std::to_string(value.get<std::int64_t>());
    case kit::Value::value_t::number_unsigned: return std::to_string(value.get<std::uint64_t>());
    case kit::Value::value_t::number_float: {
      std::array<char, 32> buffer{};
      // to_chars with no format writes the shortest text that reads back as the same double: 2.5
      // as "2.5", 1.0 as "1".
      const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value.get<double>());
      return std::string(buffer.data(), result.ptr);
    }
    default: return value.dump();
  }
}

bool ValueDescription::isScalar(const kit::Value& value) {
  return value.is_string() || value.is_number() || value.is_boolean();
}
