#pragma once

#include <cstddef>

namespace bench {

// Raises the process's limit of open files to its hard limit; answers the limit now in force.
std::size_t raiseOpenFileLimit();

}  // namespace bench
