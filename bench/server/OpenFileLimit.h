#pragma once

#include <cstddef>

namespace bench {

// Raises the process's limit of open files to `wanted`, past the hard limit where the process may
// (a privileged one), else to the hard limit; answers the limit now in force.
std::size_t raiseOpenFileLimit(std::size_t wanted);

}  // namespace bench
