/*
 * Builds a predicate from a format and an argument vector, not a parameter pack.
 */
#include "kit/data/Predicate.h"

namespace kit {

Predicate Predicate::withArguments(std::string format, std::vector<Value> arguments) {
  Predicate predicate(std::move(format));
  predicate.arguments_ = std::move(arguments);
  return predicate;
}

}  // namespace kit
