/*
 * Opens the service's shared data file in a fixed order: the writing connection first, then the
 * migration run through it, then the pool of reading connections. The readers therefore open a
 * file already at the schema's last version.
 */
#include "server/store/SchoolDatabase.h"

#include "server/SchoolError.h"
#include "server/store/SchemaMigration.h"
#include "server/store/SchoolSchema.h"

namespace school {

kit::Result<std::unique_ptr<SchoolDatabase>> SchoolDatabase::open(const std::filesystem::path& file,
                                                                  const SchoolSchema& schema, std::size_t readers) {
  auto writer = kit::LockedStore::open(file.string());
  if (!writer) return kit::failure(schoolError("cannot open the data file " + file.string()));
  // A failed migration returns its error unchanged, before any reading connection opens.
  KIT_TRY(migrateSchoolFile(file, *writer, schema.steps()));
  auto readerPool = ReaderPool::open(file, readers);
  if (!readerPool) return kit::failure(schoolError("cannot open the data file " + file.string() + " for reading"));
  // The constructor is private, so make_unique cannot reach it and plain new is used instead.
  return std::unique_ptr<SchoolDatabase>(new SchoolDatabase(file, std::move(writer), std::move(readerPool)));
}

SchoolDatabase::SchoolDatabase(std::filesystem::path file, std::unique_ptr<kit::LockedStore> writer,
                               std::unique_ptr<ReaderPool> readers)
    : file_(std::move(file)), writer_(std::move(writer)), readers_(std::move(readers)) {}

}  // namespace school
