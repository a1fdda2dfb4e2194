#pragma once

#include <optional>

#include "server/circles/Grow.h"

namespace school {

// The growth records a viewer reads: a parent its own child's, a teacher its class's children's,
// the principal every child's of the kindergarten.
struct GrowScope {
  RecordId kindergartenId = 0;
  std::optional<RecordId> classId;  // none: every class
  std::optional<RecordId> kidId;    // none: every child in reach
};

// `ownKid`: the viewer's child, for a parent; a parent without one reads nothing.
GrowScope growScopeOf(const Account& viewer, const std::optional<Kid>& ownKid);
bool isWithin(const GrowScope& scope, const GrowRecord& record);

}  // namespace school
