#pragma once

#include <optional>
#include <string_view>

#include "server/store/SchoolRecords.h"

namespace school {

// Which objects a login may put. The application names each upload
// "<folder>/<yyyy-MM-dd>/<seconds>-<account>-<random>i<index>.<extension>": a login may put keys of
// that form under the folders its forms take uploads from, stamped with its own account. Another
// login's keys, and everything else (the demo pictures, the gate photos), are not its to write, so
// no object it was not issued can be replaced.
bool mayUpload(std::string_view key, RecordId account);

// The account an upload key is stamped with; nothing for a key of another form or folder.
std::optional<RecordId> uploaderOf(std::string_view key);

}  // namespace school
