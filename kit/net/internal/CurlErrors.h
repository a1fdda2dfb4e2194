#pragma once

#include <curl/curl.h>

#include "kit/net/UrlError.h"

namespace kit {

// The URL error a failed transfer reports; `osErrno` (CURLINFO_OS_ERRNO) tells an unreachable
// network from a refused connection.
UrlErrorCode urlErrorCodeForCurl(CURLcode code, long osErrno);

}  // namespace kit
