#pragma once

#include <functional>
#include <vector>

#include "kit/foundation/Result.h"

namespace kit {
class Store;
}

namespace school {

// Changes of one or more books saved together, all or none. A book stages its rows on the store
// and says how to take them back: the store keeps unsaved changes for its next save, which must
// not write a failed request's half-done work.
class SchoolTransaction {
 public:
  explicit SchoolTransaction(kit::Store& store) : store_(store) {}
  ~SchoolTransaction();
  SchoolTransaction(const SchoolTransaction&) = delete;
  SchoolTransaction& operator=(const SchoolTransaction&) = delete;

  kit::Store& store() const { return store_; }
  void onRollback(std::function<void()> undo);
  // Saves every staged change in one SQLite transaction; when the save fails, each change is
  // taken back.
  kit::Result<void> commit();

 private:
  void rollBack();

  kit::Store& store_;
  std::vector<std::function<void()>> undos_;
  bool finished_ = false;
};

}  // namespace school
