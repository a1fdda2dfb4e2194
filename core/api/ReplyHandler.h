#pragma once

#include <memory>

#include "core/api/PmrRequest.h"
#include "kit/foundation/WeakSelf.h"

// A completion for PmrRequest::postUrl that hands the reply to a member of `owner` while the owner
// lives: a screen that is gone takes no reply, and a live one is not kept alive by its request.
template <class Owner>
PmrRequest::Block replyHandler(Owner* owner, void (Owner::*handler)(const TrellHTTPResult&)) {
  return [weak = kit::weakSelf(owner), handler](const TrellHTTPResult& result) {
    if (const auto self = weak.lock()) (self.get()->*handler)(result);
  };
}
