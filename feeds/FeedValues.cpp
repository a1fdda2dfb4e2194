#include "feeds/FeedValues.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/RunLoop.h"
#include "services/chatkit/EmojiConverter.h"

namespace feed_values {

std::string text(const kit::Value& dictionary, std::string_view key) {
  return FuncPublic::objTostr(objectForKey(dictionary, key));
}

std::int64_t id(const kit::Value& dictionary, std::string_view key) {
  const kit::Value& value = objectForKey(dictionary, key);
  if (value.is_number_integer()) return value.get<std::int64_t>();
  if (value.is_number()) {
    // An id out of range is no id; casting it would be undefined.
    const double number = value.get<double>();
    return std::fabs(number) < 9.2e18 ? static_cast<std::int64_t>(number) : 0;
  }
  return std::strtoll(FuncPublic::objTostr(value).c_str(), nullptr, 10);
}

kit::Value dictionary(const kit::Value& dictionary, std::string_view key) {
  return FuncPublic::objToDic(objectForKey(dictionary, key));
}

kit::Value list(const kit::Value& dictionary, std::string_view key) {
  return FuncPublic::objToArray(objectForKey(dictionary, key));
}

kit::Value pageIds(const kit::Value& page) {
  kit::Value ids = kit::Value::array();
  if (!page.is_array()) return ids;
  for (const auto& item : page) ids.push_back(id(item));
  return ids;
}

std::string content(const kit::Value& dictionary) {
  return services::EmojiConverter::codesToEmojiOrEmpty(objectForKey(dictionary, "content"));
}

std::string nowSeconds() {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.f", std::floor(kit::RunLoop::main().clock()->now()));
  return buffer;
}

}  // namespace feed_values
