/*
 * Converts attribute values between Value, the stored FieldValue and its FieldView. fieldFromValue
 * maps a Value onto the matching alternative, and fieldForAttribute turns a field into the kind
 * its attribute keeps when that loses nothing, leaving it as it is otherwise. The ...Of readers
 * read any view leniently, giving "", 0 or false for unset or unreadable input. Number texts go
 * through from_chars and the spaces here are tested by hand, so no locale affects a result.
 */
#include "kit/data/FieldConversion.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kit {
namespace {

// 2^63 is exact in a double; the int64 range is [-2^63, 2^63), and the top is exclusive because
// int64's maximum rounds up to 2^63 as a double.
constexpr double kInt64Bound = 9223372036854775808.0;  // 2^63

// The six C whitespace characters, tested directly so the result does not depend on a locale.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string_view withoutLeadingSpace(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view trimmed(std::string_view text) {
  text = withoutLeadingSpace(text);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

// NaN fails both comparisons and so never fits.
bool fitsInt64(double number) { return number >= -kInt64Bound && number < kInt64Bound; }

// 3.0 passes; 3.5, 1e19 and infinity do not.
bool isWholeInt64(double number) { return std::isfinite(number) && std::trunc(number) == number && fitsInt64(number); }

// Whole values print without a fraction (3.0 gives "3"); others take from_chars's shortest exact
// form, 0.1 giving "0.1" and 1e300 giving "1e+300".
std::string textOfReal(double number) {
  if (isWholeInt64(number)) return std::to_string(static_cast<std::int64_t>(number));
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number);
  return std::string(buffer.data(), result.ptr);
}

FieldValue wholeOrReal(double number) {
  if (isWholeInt64(number)) return static_cast<std::int64_t>(number);
  return number;
}

// The whole text as a number (surrounding spaces allowed): an integer when it is whole.
std::optional<FieldValue> numberFromText(std::string_view text) {
  // " 42 " gives integer 42; "4.0" fails as an integer at the dot and reads as real 4.0, kept as
  // integer 4; "1e20" stays real 1e20 as it exceeds int64; "+5" gives 5; "inf", "nan" and "abc"
  // give nothing.
  text = trimmed(text);
  // from_chars accepts no leading '+', so one is dropped, but not before '-', so "+-1" is refused
  // rather than read as -1.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  const char* end = text.data() + text.size();
  std::int64_t integer = 0;
  if (auto [ptr, error] = std::from_chars(text.data(), end, integer); error == std::errc() && ptr == end) {
    return integer;
  }
  double real = 0;
  if (auto [ptr, error] = std::from_chars(text.data(), end, real);
      error == std::errc() && ptr == end && std::isfinite(real)) {
    return wholeOrReal(real);
  }
  return std::nullopt;
}

// Whole words only, any case, after trimming: " YES " gives true, "y" gives nothing.
std::optional<bool> booleanFromWord(std::string_view text) {
  text = trimmed(text);
  const auto is = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      // The cast to unsigned char keeps tolower defined for bytes above 127.
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    }
    return true;
  };
  if (is("true") || is("yes")) return true;
  if (is("false") || is("no")) return false;
  return std::nullopt;
}

// The same for a field and its view: numbers and flags sit at the same alternatives in both.
template <typename Field>
double realOfNumber(const Field& field) {
  // The caller must have checked isNumberOrFlag; for any other alternative std::get throws.
  if (const auto* integer = std::get_if<std::int64_t>(&field)) return static_cast<double>(*integer);
  if (const auto* real = std::get_if<double>(&field)) return *real;
  return std::get<bool>(field) ? 1 : 0;
}

template <typename Field>
bool isNumberOrFlag(const Field& field) {
  return std::holds_alternative<std::int64_t>(field) || std::holds_alternative<double>(field) ||
         std::holds_alternative<bool>(field);
}

// 2.0 becomes 2 but 2.5 stays real rather than being cut; true becomes 1; "7" becomes 7 and "7.5"
// real 7.5; "abc", a Value or unset come back unchanged.
FieldValue integerField(FieldValue field) {
  if (const auto* real = std::get_if<double>(&field)) return wholeOrReal(*real);
  if (const auto* flag = std::get_if<bool>(&field)) return std::int64_t{*flag ? 1 : 0};
  if (const auto* text = std::get_if<std::string>(&field)) return numberFromText(*text).value_or(std::move(field));
  return field;
}

// 2 becomes 2.0, true 1.0, "3" 3.0; other text stays text.
FieldValue realField(FieldValue field) {
  if (isNumberOrFlag(field)) return realOfNumber(field);
  if (const auto* text = std::get_if<std::string>(&field)) {
    if (auto number = numberFromText(*text)) return realOfNumber(*number);
  }
  return field;
}

// Any number or flag counts as true when non-zero: 0 gives false, 2.5 true; "0" gives false, "No"
// false, "maybe" stays text.
FieldValue booleanField(FieldValue field) {
  if (isNumberOrFlag(field)) return realOfNumber(field) != 0;
  if (const auto* text = std::get_if<std::string>(&field)) {
    if (auto number = numberFromText(*text)) return realOfNumber(*number) != 0;
    if (auto flag = booleanFromWord(*text)) return *flag;
  }
  return field;
}

// Texts and structures are moved out of a temporary and copied from anything else.
template <typename SomeValue>
FieldValue fieldOf(SomeValue&& value) {
  switch (value.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded: return {};
    case Value::value_t::boolean: return value.template get<bool>();
    case Value::value_t::number_integer: return value.template get<std::int64_t>();
    case Value::value_t::number_unsigned: {
      const auto number = value.template get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(number);
      }
      return static_cast<double>(number);
    }
    case Value::value_t::number_float: return value.template get<double>();
    case Value::value_t::string:
      // A const Value's text is copied; an rvalue's is moved out.
      if constexpr (std::is_const_v<std::remove_reference_t<SomeValue>>) {
        return value.template get_ref<const std::string&>();
      } else {
        return std::move(value.template get_ref<std::string&>());
      }
    default: return FieldValue(std::in_place_type<Value>, std::forward<SomeValue>(value));
  }
}

}  // namespace

FieldValue fieldFromValue(Value&& value) { return fieldOf(std::move(value)); }

FieldValue fieldFromValue(const Value& value) { return fieldOf(value); }

// Unset becomes a null Value, a viewed Value is copied, text is copied into an owned string, and
// numbers and flags are wrapped.
Value valueOfField(const FieldView& field) {
  return std::visit(
      [](const auto& content) -> Value {
        using Content = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Content, std::monostate>) {
          return Value();
        } else if constexpr (std::is_same_v<Content, const Value*>) {
          return *content;
        } else if constexpr (std::is_same_v<Content, std::string_view>) {
          return Value(std::string(content));
        } else {
          return Value(content);
        }
      },
      field);
}

// Unset stays unset for every type. A text attribute takes textOf's rendering (3.0 gives "3", true
// "1", an array its JSON); a transformable turns a null Value into unset and wraps anything else,
// 5 becoming Value 5.
FieldValue fieldForAttribute(AttributeType type, FieldValue field) {
  if (std::holds_alternative<std::monostate>(field)) return field;
  switch (type) {
    case AttributeType::text:
      if (std::holds_alternative<std::string>(field)) return field;
      return textOf(viewOf(field));
    case AttributeType::integer16:
    case AttributeType::integer32:
    case AttributeType::integer64: return integerField(std::move(field));
    case AttributeType::floatingPoint:
    case AttributeType::date: return realField(std::move(field));
    case AttributeType::boolean: return booleanField(std::move(field));
    case AttributeType::transformable:
      if (auto* value = std::get_if<Value>(&field)) {
        if (value->is_null()) return {};
        return field;
      }
      return valueOfField(viewOf(field));
  }
  // A type outside the enum leaves the field as it is.
  return field;
}

// An indent of -1 writes the JSON compactly on one line.
std::string jsonText(const Value& value) { return value.dump(-1, ' ', false, Value::error_handler_t::replace); }

// A Value's string comes back without JSON quotes; null gives ""; other primitives read through
// their field, so Value 2.0 gives "2".
std::string textOf(const FieldView& field) {
  if (const auto* text = std::get_if<std::string_view>(&field)) return std::string(*text);
  if (const auto* integer = std::get_if<std::int64_t>(&field)) return std::to_string(*integer);
  if (const auto* real = std::get_if<double>(&field)) return textOfReal(*real);
  if (const auto* flag = std::get_if<bool>(&field)) return *flag ? "1" : "0";
  if (const auto* viewed = std::get_if<const Value*>(&field)) {
    const Value& value = **viewed;
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.is_structured() ? jsonText(value) : textOf(viewOf(fieldFromValue(value)));
  }
  return {};
}

// Reals truncate toward zero (2.9 gives 2, -2.9 gives -2), NaN reads 0 and reals beyond int64
// saturate; structured Values read 0.
std::int64_t integerOf(const FieldView& field) {
  if (const auto* integer = std::get_if<std::int64_t>(&field)) return *integer;
  if (const auto* real = std::get_if<double>(&field)) {
    if (std::isnan(*real)) return 0;
    if (!fitsInt64(*real)) {
      return *real < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    }
    return static_cast<std::int64_t>(*real);
  }
  if (const auto* flag = std::get_if<bool>(&field)) return *flag ? 1 : 0;
  if (const auto* value = std::get_if<const Value*>(&field)) {
    return (*value)->is_primitive() ? integerOf(viewOf(fieldFromValue(**value))) : 0;
  }
  const auto* stored = std::get_if<std::string_view>(&field);
  if (stored == nullptr) return 0;
  // Text reads leading spaces, one sign and then digits up to the first non-digit: " -12abc" gives
  // -12, "3.9" gives 3, "abc" gives 0.
  std::string_view text = withoutLeadingSpace(*stored);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // Accumulated negatively so that the minimum fits; saturates as the platform's reading did.
  constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
  std::int64_t number = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    const int digit = c - '0';
    // The test is number * 10 - digit < lowest rearranged so it cannot overflow; for digit 9 the
    // bound truncates to -922337203685477579, so -922337203685477580 saturates, while digit 8
    // lands exactly on lowest.
    if (number < (lowest + digit) / 10) {
      number = lowest;
      break;
    }
    number = number * 10 - digit;
  }
  if (negative) return number;
  // lowest cannot be negated, and here it means the text reached 2^63 or more, so it reads as the
  // maximum.
  return number == lowest ? std::numeric_limits<std::int64_t>::max() : -number;
}

// A Value that is structured reads 0; a primitive one reads through its field.
double realOf(const FieldView& field) {
  if (isNumberOrFlag(field)) return realOfNumber(field);
  if (const auto* value = std::get_if<const Value*>(&field)) {
    return (*value)->is_primitive() ? realOf(viewOf(fieldFromValue(**value))) : 0;
  }
  const auto* stored = std::get_if<std::string_view>(&field);
  if (stored == nullptr) return 0;
  // Only the leading number counts: " 3.5kg" gives 3.5, "abc" gives 0, and "+-1" keeps its '+' and
  // gives 0.
  std::string_view text = withoutLeadingSpace(*stored);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double number = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
  return result.ec == std::errc() ? number : 0;
}

// A flag reads as itself and a number as true when non-zero; a structured Value reads false.
bool booleanOf(const FieldView& field) {
  if (isNumberOrFlag(field))
    return std::holds_alternative<bool>(field) ? std::get<bool>(field) : realOfNumber(field) != 0;
  if (const auto* value = std::get_if<const Value*>(&field)) {
    return (*value)->is_primitive() && booleanOf(viewOf(fieldFromValue(**value)));
  }
  const auto* stored = std::get_if<std::string_view>(&field);
  if (stored == nullptr) return false;
  std::string_view text = withoutLeadingSpace(*stored);
  // After spaces and one sign, y or t in either case reads true; otherwise leading zeros are
  // skipped, so "007" and "-1" read true, while "0.5" stops at the dot and "no" at 'n', reading
  // false.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
  if (!text.empty() && (text.front() == 'Y' || text.front() == 'y' || text.front() == 'T' || text.front() == 't')) {
    return true;
  }
  while (!text.empty() && text.front() == '0') text.remove_prefix(1);
  return !text.empty() && text.front() >= '1' && text.front() <= '9';
}

}  // namespace kit
