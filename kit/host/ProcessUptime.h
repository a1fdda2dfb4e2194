#pragma once

namespace kit {

// Milliseconds since the kernel started this process, library loading before main included, as
// a person launching it waits for them; to the clock tick (10 ms) the kernel records the start in.
double millisecondsSinceProcessStart();

}  // namespace kit
