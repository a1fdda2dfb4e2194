#pragma once

#include <filesystem>

#include "kit/foundation/Result.h"

namespace kit {

// Folders and files that hold one user's data (stores, histories, logs): only the owner may read
// them, whatever the process's umask. Failures are POSIX errors.

// Makes `folder` and any missing parents with mode 0700, and tightens `folder` itself to 0700 if
// it was already there.
Result<void> makePrivateFolder(const std::filesystem::path& folder);

// Creates `file` empty with mode 0600 when it is missing, or tightens it to 0600; never follows a
// symbolic link. Its folder must exist.
Result<void> makePrivateFile(const std::filesystem::path& file);

}  // namespace kit
