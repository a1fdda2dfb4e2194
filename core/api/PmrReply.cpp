#include "core/api/PmrReply.h"

#include <charconv>
#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "core/text/NumberText.h"
#include "core/text/ObjectForKey.h"
#include "core/text/Utf8Text.h"

int PmrReply::state(const kit::Value& reply) { return NumberText::integerValue(text(reply, "state")); }

std::string PmrReply::msg(const kit::Value& reply) { return text(reply, "msg"); }

const kit::Value& PmrReply::data(const kit::Value& reply) { return field(reply, "data"); }

kit::Value PmrReply::dataDictionary(const kit::Value& reply) { return FuncPublic::objToDic(data(reply)); }

kit::Value PmrReply::dataArray(const kit::Value& reply) { return FuncPublic::objToArray(data(reply)); }

std::int64_t PmrReply::total(const kit::Value& reply) {
  const std::string value = text(reply, "total");
  const std::string_view digits = Utf8Text::trimmed(value);
  std::int64_t total = 0;
  // Ids outgrow an int: the cursor is read whole, and a text that is no number reads as 0.
  if (std::from_chars(digits.data(), digits.data() + digits.size(), total).ec != std::errc{}) return 0;
  return total;
}

const kit::Value& PmrReply::field(const kit::Value& dictionary, std::string_view key) {
  return objectForKey(dictionary, key);
}

std::string PmrReply::text(const kit::Value& dictionary, std::string_view key) {
  return FuncPublic::objTostr(field(dictionary, key));
}

std::int64_t PmrReply::integer(const kit::Value& dictionary, std::string_view key) {
  return integer(field(dictionary, key));
}

std::int64_t PmrReply::integer(const kit::Value& value) {
  if (value.is_number()) return value.get<std::int64_t>();
  return std::strtoll(FuncPublic::objTostr(value).c_str(), nullptr, 10);
}
