#pragma once

namespace kit {

// A moment in time: seconds since 1970-01-01 00:00:00 UTC.
using Date = double;

}  // namespace kit
