/*
 * Domain "io", code 2 and description "gone" print as "io 2: gone", then any failing URL in
 * parentheses.
 */
#include "kit/foundation/Error.h"

#include <ostream>

namespace kit {

std::ostream& operator<<(std::ostream& out, const Error& error) {
  out << error.domain << ' ' << error.code << ": " << error.description;
  if (!error.failingUrl.empty()) out << " (" << error.failingUrl << ')';
  return out;
}

}  // namespace kit
