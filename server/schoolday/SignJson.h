#pragma once

#include "kit/foundation/Value.h"
#include "server/schoolday/SignRecords.h"

namespace school {

// The attendance records as the application reads them: every value a text.
namespace sign_json {

kit::Value gateSign(const GateSign& sign);
kit::Value cardSwipe(const CardSwipe& swipe);
kit::Value leave(const LeaveRequest& leave);
kit::Value pickup(const PickupReport& pickup);

}  // namespace sign_json
}  // namespace school
