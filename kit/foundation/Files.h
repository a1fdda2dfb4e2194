#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "kit/foundation/Data.h"
#include "kit/foundation/Result.h"

namespace kit {

// The whole file, or nothing when it is missing or unreadable.
std::optional<Data> readFile(const std::filesystem::path& file);
// The whole file, or why it cannot be read (a POSIX error; is(no_such_file_or_directory) when it
// is missing).
Result<Data> readFileOrError(const std::filesystem::path& file);

// Replaces `file` so that a crash at any point leaves either the old or the new contents: writes a
// temporary file of its own beside it ("<file>.tmp-" and six random characters) with `mode`, syncs
// it, renames it over `file`, syncs the folder. Writers of one file at once never share a temporary
// file, so each rename puts one writer's whole contents in place. Creates missing parent folders. On
// failure the previous file is untouched and the temporary file removed.
Result<void> writeFileAtomically(const std::filesystem::path& file, const Data& contents,
                                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);
Result<void> writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                                 std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                               std::filesystem::perms::owner_write);

// Renames a damaged file to "<file>.corrupt-<unix seconds>" (a number appended if taken) so that
// nothing is lost; answers the new path, or why the file could not be moved.
Result<std::filesystem::path> moveAside(const std::filesystem::path& file);

// Total size in bytes of the regular files under `folder` (0 when it is missing).
std::uintmax_t folderSize(const std::filesystem::path& folder);

}  // namespace kit
