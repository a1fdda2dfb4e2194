#pragma once

#include <memory>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/friends/ReceivedFriendRequest.h"
#include "core/api/RequestOwner.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

class PhoneSearchHeader;

// "添加新朋友": the friend requests the user received, from the server, each accepted with
// "接受"; a phone search on top and a bar button to the add menu.
class AddUserVC : public BaseViewController,
                  public kit::TableViewDataSource,
                  public kit::TableViewDelegate,
                  public kit::SearchBarDelegate {
 public:
  AddUserVC();
  ~AddUserVC() override;

  void viewDidLoad() override;

  // The progress HUD shows only for a screen owner.
  void getDatalist(RequestOwner owner);
  // Accepts the request of the button's row (its tag).
  void clickAddUser(kit::Button& button);
  void openAddMenu();

  const std::vector<ReceivedFriendRequest>& datalist() const { return datalist_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::shared_ptr<PhoneSearchHeader>& headView() const { return headView_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

  void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;

 private:
  void setupTable();

  std::vector<ReceivedFriendRequest> datalist_;
  std::shared_ptr<PhoneSearchHeader> headView_;
  std::shared_ptr<kit::TableView> mTableView_;
};
