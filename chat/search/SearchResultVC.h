#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/search/FoundUser.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class TableView;
}  // namespace kit

class PhoneSearchHeader;

// "搜索结果": the users a phone number finds, and friend requests to them, with the user's
// verification words where the other must consent.
class SearchResultVC : public BaseViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public kit::SearchBarDelegate {
 public:
  static constexpr const char* verifyMessage = "你需要发送申请验证，等对方通过";

  SearchResultVC();
  ~SearchResultVC() override;

  void viewDidLoad() override;

  // Searches at once, also before the screen shows.
  void getResultData(const std::string& text);
  // The "添加" button of a row (its tag less SearchResultCell::buttonTagBase).
  void clickAddUser(kit::Button& button);
  void addUserResquest(const std::string& remark, const FoundUser& user, int tag);

  const std::string& keyStr() const { return keyStr_; }
  const std::vector<FoundUser>& datalist() const { return datalist_; }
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
  void showResults(std::vector<FoundUser> users);
  void askForRemark(const FoundUser& user, int tag);
  void markAdded(int tag);

  std::string keyStr_;
  std::vector<FoundUser> datalist_;
  std::shared_ptr<PhoneSearchHeader> headView_;
  std::shared_ptr<kit::TableView> mTableView_;
};
