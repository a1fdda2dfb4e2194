#pragma once

#include <cstdint>
#include <vector>

namespace kit {
class EntityDescription;
}

namespace school {

// One step of the data file's schema, numbered in the file's `user_version`. Each book's tables
// joined the one file in a step of their own; a folder that still holds the book's former file has
// its rows moved over in that step.
struct SchemaStep {
  std::int64_t version = 0;
  // The file, beside the data file, that the book's tables lay in before; nullptr for none.
  const char* formerFile = nullptr;
  std::vector<const kit::EntityDescription*> (*tables)() = nullptr;
};

// The version of a file no step has run on yet: kit::Store's own format version.
inline constexpr std::int64_t kSchemaBaseVersion = 1;

// The data file's steps, which each owner of tables registers (SchoolSubsystem::registerTables).
// Numbers are append only: a step once released keeps its number and its former file, or older
// folders would skip it. So the steps must number on from the base version without a gap.
class SchoolSchema {
 public:
  // Adds a step; a number given twice is a fault of the code that registers it.
  void add(const SchemaStep& step);

  // The steps in order of version, which a new folder and an older one both end at; a gap in the
  // numbers (an owner not registered) is a fault of the code that composes the schema.
  const std::vector<SchemaStep>& steps() const;

 private:
  std::vector<SchemaStep> steps_;
};

}  // namespace school
