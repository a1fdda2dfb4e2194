#pragma once

#include <optional>
#include <string>

#include "server/circles/Circle.h"

namespace school {

// A class post is its class's (the principal sees every class), a school post the kindergarten's.
bool canSee(const Account& viewer, const CirclePost& post);

// The circle a viewer lists under a categ: every class of the kindergarten for the principal.
struct CircleScope {
  std::string categ;
  RecordId kindergartenId = 0;
  std::optional<RecordId> classId;  // none: every class
};

CircleScope circleScopeOf(const Account& viewer, const std::string& categ);

}  // namespace school
