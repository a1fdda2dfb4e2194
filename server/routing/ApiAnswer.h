#pragma once

#include <string>

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"
#include "server/routing/ApiReply.h"

namespace school {

// What a route answers: its reply, or why it refuses. ApiEnvelope turns either into the envelope.
using ApiAnswer = kit::Result<ApiReply, ApiRefusal>;

// The answer to a write: `msg` once the store kept it, else the refusal of an unsaved write.
// `saved` is whatever the store's write answered that tests true on success.
template <class Saved>
ApiAnswer savedReply(const Saved& saved, std::string msg) {
  if (!saved) return refuseUnsaved();
  return ApiReply::success(kit::Value::object(), std::move(msg));
}

}  // namespace school
