#pragma once

#include "kit/foundation/Value.h"

// The list with the element at `from` carried to `to`, the elements between shifting one place
// towards `from`: [A, B, C, D, E] from 0 to 3 gives [B, C, D, A, E]. A place outside the list, or
// a list that is not an array, leaves it as it is.
kit::Value moveListElement(kit::Value list, int from, int to);
