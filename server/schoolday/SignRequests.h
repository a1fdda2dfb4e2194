#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/routing/FormFields.h"
#include "server/schoolday/SignRecords.h"

namespace school {

// The rules of a parent's leave request and pick-up report.
namespace sign_requests {

// Fills the request's content and days; the days must be real, in order and not before today.
kit::Result<LeaveRequest, ApiRefusal> leave(const FormFields& fields, const std::string& today);
// Fills the report's content, person, phone and whether a teacher confirms on site.
kit::Result<PickupReport, ApiRefusal> pickup(const FormFields& fields);

}  // namespace sign_requests
}  // namespace school
