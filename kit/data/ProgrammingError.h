#pragma once

#include <string>

namespace kit {

// A misuse of the store by our own code (an undeclared attribute, a malformed predicate): logs
// the message, asserts in debug builds and throws std::logic_error otherwise.
[[noreturn]] void programmingError(const std::string& message);

}  // namespace kit
