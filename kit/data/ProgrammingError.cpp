/*
 * Reports a misuse of the store: a log line first, then a debug assertion, then an exception.
 */
#include "kit/data/ProgrammingError.h"

#include <cassert>
#include <stdexcept>

#include "kit/foundation/Log.h"

namespace kit {

void programmingError(const std::string& message) {
  log("store: programming error: ", message);
  assert(false && "store misused; see the log line above");
  throw std::logic_error(message);
}

}  // namespace kit
