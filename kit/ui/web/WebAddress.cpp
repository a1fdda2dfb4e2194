#include "kit/ui/web/WebAddress.h"

#include <litehtml/url.h>

#include <algorithm>
#include <cctype>

namespace kit::web {

std::string resolveAddress(const std::string& base, const std::string& reference) {
  if (base.empty()) return reference;
  return litehtml::resolve(litehtml::url(base), litehtml::url(reference)).string();
}

bool isFetchableAddress(const std::string& address) {
  std::string scheme = litehtml::url(address).scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return (scheme == "http" || scheme == "https") && litehtml::url(address).has_authority();
}

}  // namespace kit::web
