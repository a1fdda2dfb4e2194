#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/contacts/FamilyMember.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

// The family of the user's child, as the child's profile opens it: its parents ("家长列表") or
// its relatives ("亲友列表"), in server order. The opener sets the mode and the title.
class FriendsVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr double parentsFlag = 1;

  FriendsVC();
  ~FriendsVC() override;

  void viewDidLoad() override;

  // parentsFlag lists the parents; anything else the relatives.
  void setFlag(double flag) { flag_ = flag; }
  double flag() const { return flag_; }
  bool listsParents() const { return flag_ == parentsFlag; }

  void getFriends();

  const std::vector<FamilyMember>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  double flag_ = 0;
  std::vector<FamilyMember> datalist_;
  std::shared_ptr<kit::TableView> mTableView_;
};
