#pragma once

#include "kit/foundation/Result.h"
#include "server/routing/ApiRefusal.h"

namespace school {

struct ApiCall;

// The request's "page" field, or the refusal of one that is no page number; most lists count
// their pages from 1, a few from 0.
kit::Result<long long, ApiRefusal> requestedPage(const ApiCall& call, long long firstPage = 1);

}  // namespace school
