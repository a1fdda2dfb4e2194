/*
 * Saves the store; on a failed save it runs the undo and answers false.
 */
#include "server/circles/FeedRows.h"

namespace school::feed_rows {

bool saveOrUndo(kit::Store& store, const std::function<void()>& undo) {
  if (store.save()) return true;
  undo();
  return false;
}

}  // namespace school::feed_rows
