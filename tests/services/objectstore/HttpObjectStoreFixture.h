#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "kit/foundation/Data.h"
#include "kit/foundation/Error.h"
#include "services/ObjectStore.h"

namespace kit {
// Failures print readably.
inline void PrintTo(const Error& error, std::ostream* out) {
  *out << error.domain << " " << error.code << ": " << error.description;
}
}  // namespace kit

namespace services::test {

enum class PutForm { synchronous, asynchronous };

std::string putFormName(PutForm form);
inline void PrintTo(PutForm form, std::ostream* out) { *out << putFormName(form); }

// Puts through `store` in the given form, the synchronous one from a thread of its own, while
// this (the main) thread runs the main loop the put's exchanges need. Checks that the completion
// did not run on the main thread.
kit::Result<void> putRunningMainLoop(ObjectStore& store, PutForm form, const std::string& bucket,
                                     const std::string& key, const kit::Data& bytes);

}  // namespace services::test
