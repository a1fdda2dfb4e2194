#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "server/http/HttpResponse.h"

namespace school {

// The regular file at `path` as a 200 answer sent from its descriptor, so that a slow reader of a
// large file holds no copy of it; nothing when there is no such file or it cannot be opened.
std::optional<HttpResponse> fileResponse(const std::filesystem::path& path, std::string contentType);

}  // namespace school
