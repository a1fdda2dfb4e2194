#include "core/api/MessagingUrl.h"

#include <stdexcept>

#include "core/context/Settings.h"
#include "core/http/UrlParameterEncoding.h"

std::string MessagingUrl::of(std::string_view path) {
  return Settings::shared().apiBaseUrl() + "/EaseMob" + std::string(path);
}

std::string MessagingUrl::of(std::string_view format, std::initializer_list<std::string_view> queryValues) {
  constexpr std::string_view kPlaceholder = "%@";
  std::string path;
  auto value = queryValues.begin();
  std::size_t start = 0;
  for (auto found = format.find(kPlaceholder); found != std::string_view::npos;
       found = format.find(kPlaceholder, start)) {
    if (value == queryValues.end()) throw std::invalid_argument("too few values for " + std::string(format));
    path.append(format.substr(start, found - start)).append(encodedURLParameterString(*value++));
    start = found + kPlaceholder.size();
  }
  if (value != queryValues.end()) throw std::invalid_argument("too many values for " + std::string(format));
  path.append(format.substr(start));
  return of(path);
}
