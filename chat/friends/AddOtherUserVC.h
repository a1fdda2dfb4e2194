/*
 * Declares the add menu screen, which is its own table data source, its own table delegate and the
 * search bar's delegate. The Row values are the table's row indexes, and rowCount is their number.
 */
#pragma once

#include <memory>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

class PhoneSearchHeader;

// The add menu ("添加新朋友"): the phone search over the three invitations: from the address
// book by text message, to QQ and to WeChat.
class AddOtherUserVC : public BaseViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public kit::SearchBarDelegate {
 public:
  // rowCount must stay last, because it sizes kAddlist and is the number of rows the table shows.
  enum Row { inviteContacts, inviteQQ, inviteWeixin, rowCount };

  AddOtherUserVC();
  ~AddOtherUserVC() override;

  void viewDidLoad() override;

  void getInvitContent();

  // Null until the invitation content arrives.
  const kit::Value& shareDic() const { return shareDic_; }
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
  // The invitation content from the server, passed to each invitation the menu opens.
  kit::Value shareDic_;
  std::shared_ptr<PhoneSearchHeader> headView_;
  // Both this table and headView_ are set together in viewDidLoad and are empty before it.
  std::shared_ptr<kit::TableView> mTableView_;
};
