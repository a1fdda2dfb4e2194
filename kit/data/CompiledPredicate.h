#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kit/data/Attribute.h"
#include "kit/foundation/Value.h"

namespace kit {

class EntityDescription;
class Statement;

// A predicate format turned into an SQL condition over one entity's table, with one "?" per
// "%@". Compiled once per entity and format; the arguments are bound on each use.
class CompiledPredicate {
 public:
  // A malformed format or an attribute the entity lacks is a programming error.
  CompiledPredicate(const EntityDescription& entity, const std::string& format);

  // Empty when the predicate matches every row.
  const std::string& sql() const { return sql_; }
  std::size_t argumentCount() const { return slots_.size(); }

  // Binds the arguments from parameter `index` on, each as the kind of the attribute it is
  // compared with; answers the next free index. A wrong count is a programming error.
  int bind(Statement& statement, int index, const std::vector<Value>& arguments) const;

 private:
  struct Slot {
    AttributeType type;
    bool isList;  // the right side of IN
  };
  class Parser;

  std::string format_;
  std::string sql_;
  std::vector<Slot> slots_;
};

}  // namespace kit
