#pragma once

#include <filesystem>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/store/SchoolSchema.h"

namespace kit {
class LockedStore;
}

namespace school {

// Brings the data file to the last step's version: makes every step's tables through the writing
// connection, which the reading ones then find made, and moves the rows of the former files of the
// steps the file has not run into it, all in one transaction with the version. A moved file is
// renamed "<name>.migrated" beside it, kept until its owner sees the data arrived. A failure
// leaves the data file and the former files as they were.
kit::Result<void> migrateSchoolFile(const std::filesystem::path& file, kit::LockedStore& writer,
                                    const std::vector<SchemaStep>& steps);

}  // namespace school
