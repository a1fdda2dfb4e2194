#pragma once

#include <string>

namespace kit::web {

// `reference` (absolute, root-relative, relative or scheme-relative) read against the page's
// base address; a reference alone when there is no base.
std::string resolveAddress(const std::string& base, const std::string& reference);

// Whether the view loads this address itself: only "http" and "https" are fetched.
bool isFetchableAddress(const std::string& address);

}  // namespace kit::web
