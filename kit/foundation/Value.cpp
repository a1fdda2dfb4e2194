// The one place the JSON library's code for Value is compiled: Value.h declares these instantiations
// extern everywhere else.
#define KIT_VALUE_EXTERN
#include "kit/foundation/Value.h"
