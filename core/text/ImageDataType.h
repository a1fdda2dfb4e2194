#pragma once

#include <optional>
#include <string>

#include "kit/foundation/Data.h"

// The image type of raw bytes, known by their first bytes.
bool isJPG(const kit::Data& data);
bool isPNG(const kit::Data& data);
bool isGIF(const kit::Data& data);
// "jpg", "gif" or "png", tested in that order; nothing for any other data.
std::optional<std::string> getImageType(const kit::Data& data);
