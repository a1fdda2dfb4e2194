#include "server/store/SchoolTransaction.h"

#include <utility>

#include "kit/data/Store.h"
#include "server/store/RowIds.h"

namespace school {

// A transaction left without a commit (a step refused, an exception) takes its changes back.
SchoolTransaction::~SchoolTransaction() {
  if (!finished_) rollBack();
}

void SchoolTransaction::onRollback(std::function<void()> undo) { undos_.push_back(std::move(undo)); }

kit::Result<void> SchoolTransaction::commit() {
  finished_ = true;
  if (store_.save()) return {};
  rollBack();
  return kit::failure(unsavedError());
}

void SchoolTransaction::rollBack() {
  finished_ = true;
  for (auto undo = undos_.rbegin(); undo != undos_.rend(); ++undo) (*undo)();
  undos_.clear();
}

}  // namespace school
