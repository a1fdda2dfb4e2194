#include "kit/ui/web/WebAddress.h"

#include <litehtml/url.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace kit::web {
namespace {

// "a/b/../c/./d" to "a/c/d", as browsers read a path; ".." never climbs above the root.
std::string withoutDotSegments(const std::string& path) {
  std::vector<std::string> kept;
  std::size_t start = 0;
  const bool absolute = path.starts_with('/');
  if (absolute) start = 1;
  bool endsInFolder = false;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string segment = path.substr(start, end - start);
    const bool last = end == path.size();
    endsInFolder = last && (segment == "." || segment == "..");
    if (segment == "..") {
      if (!kept.empty()) kept.pop_back();
    } else if (segment != ".") {
      kept.push_back(segment);
    }
    start = end + 1;
  }
  std::string joined = absolute ? "/" : "";
  for (std::size_t i = 0; i < kept.size(); ++i) joined += (i ? "/" : "") + kept[i];
  if (endsInFolder && !joined.ends_with('/')) joined += '/';
  return joined;
}

}  // namespace

std::string resolveAddress(const std::string& base, const std::string& reference) {
  if (base.empty()) return reference;
  const litehtml::url resolved = litehtml::resolve(litehtml::url(base), litehtml::url(reference));
  if (resolved.path().find("/.") == std::string::npos) return resolved.string();
  return litehtml::url(resolved.scheme(), resolved.authority(), withoutDotSegments(resolved.path()), resolved.query(),
                       resolved.fragment())
      .string();
}

bool isFetchableAddress(const std::string& address) {
  std::string scheme = litehtml::url(address).scheme();
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  return (scheme == "http" || scheme == "https") && litehtml::url(address).has_authority();
}

}  // namespace kit::web
