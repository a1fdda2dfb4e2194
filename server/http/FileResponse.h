#pragma once

#include <filesystem>
#include <string>

#include "kit/foundation/Result.h"

#include "server/http/HttpResponse.h"

namespace school {

// The regular file at `path` as a 200 answer sent from its descriptor, so that a slow reader of a
// large file holds no copy of it; or why there is no such file to send.
kit::Result<HttpResponse> fileResponse(const std::filesystem::path& path, std::string contentType);

}  // namespace school
