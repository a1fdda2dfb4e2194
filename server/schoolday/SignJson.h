#pragma once

#include <string>

#include "kit/foundation/Value.h"
#include "server/schoolday/SignRecords.h"

namespace school {

class MediaAddresses;

// The attendance records as the application reads them: every value a text, the gate photos
// addressed for the reader.
namespace sign_json {

kit::Value gateSign(const GateSign& sign, const MediaAddresses& media);
// The time of day a gate sign shows.
std::string signTime(const GateSign& sign);
kit::Value cardSwipe(const CardSwipe& swipe, const MediaAddresses& media);
kit::Value leave(const LeaveRequest& leave);
kit::Value pickup(const PickupReport& pickup, const MediaAddresses& media);

}  // namespace sign_json
}  // namespace school
