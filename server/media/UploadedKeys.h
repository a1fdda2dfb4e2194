#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "kit/foundation/Result.h"

namespace school {

class MediaFolder;

// A form's "reslist": a JSON array text of object keys, each an object already uploaded under
// `folder`. Empty text is no keys. The failure is the message for the user.
kit::Result<std::vector<std::string>, std::string> uploadedKeys(const MediaFolder& media, std::string_view reslist,
                                                                std::string_view folder, std::size_t most);

}  // namespace school
