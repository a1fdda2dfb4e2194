#pragma once

#include <string>

namespace school {

// "30秒", "15分钟", "24小时": a wait as a refusal message names it, rounded up.
std::string waitText(double seconds);

}  // namespace school
