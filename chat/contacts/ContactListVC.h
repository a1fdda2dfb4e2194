#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/contacts/ContactSections.h"
#include "chat/contacts/FriendModel.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Label;
class TableView;
}  // namespace kit

class ContactListHeader;

// The address book "通讯录": the user's friends under pinyin index letters, cached rows first and
// then the server's, with a search, the counts by user type and the entry rows of friend
// requests, chat groups and friend labels.
class ContactListVC : public BaseViewController,
                      public kit::TableViewDataSource,
                      public kit::TableViewDelegate,
                      public kit::SearchBarDelegate {
 public:
  ContactListVC();
  ~ContactListVC() override;

  void viewDidLoad() override;

  void getFriendList();
  void refLocalContact();
  void updateContactnum();
  // Shows a list (all friends or a search result); the counts are always of all friends.
  void showDataList(const std::vector<FriendModel>& list);
  void clickAddUser();
  void clickUserGroup();
  void clickGrouping();

  const std::vector<FriendModel>& alldata() const { return alldata_; }
  const ContactSections& sections() const { return sections_; }
  const std::shared_ptr<kit::Label>& countLabel() const { return countLabel_; }
  const std::shared_ptr<kit::Label>& numlab() const;
  const std::shared_ptr<kit::SearchBar>& searchBar() const;
  const std::shared_ptr<ContactListHeader>& header() const { return header_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  std::vector<std::string> sectionIndexTitlesForTableView(kit::TableView& tableView) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;

  void searchBar(kit::SearchBar& searchBar, const std::string& searchText) override;
  void searchBarSearchButtonClicked(kit::SearchBar& searchBar) override;

 private:
  void setupSubview();
  void showServerList(std::vector<FriendModel> friends);
  void clearShownList();
  void push(std::shared_ptr<kit::ViewController> screen);

  std::vector<FriendModel> alldata_;
  ContactSections sections_;
  std::shared_ptr<ContactListHeader> header_;
  std::shared_ptr<kit::Label> countLabel_;
  std::shared_ptr<kit::TableView> mTableView_;
};
