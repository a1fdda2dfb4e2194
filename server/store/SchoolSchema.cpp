/*
 * Keeps the registered schema steps sorted by version, and checks when they are read that they run
 * on from the base version without a gap.
 */
#include "server/store/SchoolSchema.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace school {

void SchoolSchema::add(const SchemaStep& step) {
  // lower_bound finds the sorted place for the new version, and the same position reveals a
  // duplicate.
  const auto at = std::lower_bound(steps_.begin(), steps_.end(), step.version,
                                   [](const SchemaStep& each, std::int64_t version) { return each.version < version; });
  if (step.version <= kSchemaBaseVersion || step.tables == nullptr ||
      (at != steps_.end() && at->version == step.version)) {
    throw std::logic_error("the schema step " + std::to_string(step.version) + " is registered twice or is not valid");
  }
  steps_.insert(at, step);
}

const std::vector<SchemaStep>& SchoolSchema::steps() const {
  for (std::size_t index = 0; index < steps_.size(); ++index) {
    // With base 1, steps 2, 3 and 5 fail at index 2, which expects 4.
    const auto expected = kSchemaBaseVersion + 1 + static_cast<std::int64_t>(index);
    if (steps_[index].version != expected) {
      throw std::logic_error("the schema lacks the step " + std::to_string(expected));
    }
  }
  return steps_;
}

}  // namespace school
