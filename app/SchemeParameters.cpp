#include "app/SchemeParameters.h"

#include <string>

namespace {

// Every occurrence goes, not only the leading one.
std::string withoutScheme(std::string_view url) {
  std::string rest;
  for (std::size_t start = 0;;) {
    const std::size_t found = url.find(SchemeParameters::scheme, start);
    // When nothing more is found, the count wraps to a huge number, and substr then takes
    // everything up to the end.
    rest.append(url.substr(start, found - start));
    if (found == std::string_view::npos) return rest;
    start = found + SchemeParameters::scheme.size();
  }
}

}  // namespace

std::optional<kit::Value> SchemeParameters::parse(std::string_view url) {
  if (!url.starts_with(scheme)) return std::nullopt;
  const std::string rest = withoutScheme(url);
  kit::Value parameters = kit::Value::object();
  std::string_view remaining = rest;
  while (true) {
    const std::size_t ampersand = remaining.find('&');
    const std::string_view part = remaining.substr(0, ampersand);
    if (const std::size_t equals = part.find('='); equals != std::string_view::npos) {
      const std::string_view value = part.substr(equals + 1);
      parameters[std::string(part.substr(0, equals))] = std::string(value.substr(0, value.find('=')));
    }
    // A URL that is nothing but the scheme gives an empty dictionary.
    if (ampersand == std::string_view::npos) return parameters;
    remaining.remove_prefix(ampersand + 1);
  }
}
