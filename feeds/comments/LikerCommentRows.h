#pragma once

#include <memory>

#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

class LikerCommentView;

// The inner list of the praise-and-comment widget: row 0 the praise line, then a row per comment.
class LikerCommentRows : public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  explicit LikerCommentRows(LikerCommentView& owner) : owner_(&owner) {}

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  LikerCommentView* owner_;  // owns this object
};
