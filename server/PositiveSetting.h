#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {

// Reads the setting `key` of `section` into `number` when it is there; a limit or a lifetime, so it
// must be a number above zero.
template <typename Number>
kit::Result<void> readPositiveSetting(const kit::Value& section, const char* key, Number& number) {
  const auto found = section.find(key);
  if (found == section.end()) return {};
  if (!found->is_number() || found->get<double>() <= 0) {
    return kit::failure(schoolError(std::string("the setting \"") + key + "\" must be a positive number"));
  }
  number = found->get<Number>();
  return {};
}

}  // namespace school
