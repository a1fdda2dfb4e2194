#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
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
  // The search's "status" of a user who may be added without verification.
  static constexpr int statusNoVerification = 2;

  SearchResultVC();
  ~SearchResultVC() override;

  void viewDidLoad() override;

  // Searches at once, also before the screen shows.
  void getResultData(const std::string& text);
  // The "添加" button of a row (its tag less SearchResultCell::buttonTagBase).
  void clickAddUser(kit::Button& button);
  void addUserResquest(const std::string& remark, const kit::Value& user, int tag);

  const std::string& keyStr() const { return keyStr_; }
  const kit::Value& datalist() const { return datalist_; }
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
  void showResults(kit::Value users);
  void askForRemark(const kit::Value& user, int tag);
  void markAdded(int tag);

  std::string keyStr_;
  kit::Value datalist_ = kit::Value::array();
  std::shared_ptr<PhoneSearchHeader> headView_;
  std::shared_ptr<kit::TableView> mTableView_;
};
