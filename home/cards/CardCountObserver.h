#pragma once

#include <functional>
#include <string>

#include "kit/foundation/Value.h"

// Hands `apply` the card list of every "NotiCardNum" about `ownerId`'s cards (empty: the user's
// own), never a co-parent's in place of one's own or the reverse. `observer` removes itself from
// the default centre when it goes, as every observer does.
void observeCardCounts(const void* observer, std::string ownerId, std::function<void(const kit::Value& cards)> apply);
