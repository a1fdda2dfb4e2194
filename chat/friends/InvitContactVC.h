#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "services/AddressBook.h"
#include "services/SmsComposer.h"
#include "widgets/ChineseString.h"

namespace kit {
class SearchBar;
class TableView;
}  // namespace kit

// "邀请通讯录好友": the device's address book under pinyin index letters; a row opens the
// text-message composer with the invitation for that person.
class InvitContactVC : public BaseViewController,
                       public kit::TableViewDataSource,
                       public kit::TableViewDelegate,
                       public services::MessageComposeDelegate {
 public:
  static constexpr const char* openFailedMessage = "通讯录打开失败";
  static constexpr const char* deniedMessage = "请到设置>隐私>通讯录打开本应用的权限设置";
  static constexpr const char* noSmsMessage = "设备不支持短信功能";

  InvitContactVC();
  ~InvitContactVC() override;

  void viewDidLoad() override;

  void setSharedic(kit::Value content) { sharedic_ = std::move(content); }

  // Asks for access when not granted yet; `completion` runs on the main run loop with the answer.
  void CheckAddressBookAuthorization(std::function<void(bool granted)> completion);
  // Reads the book without waiting on the main run loop; the table follows when it arrives.
  void getContactList();
  void shareSMS(const kit::Value& content, const std::string& tel);

  // {"name": last name then first name, "tel": the last phone number}.
  static kit::Value itemOf(const services::Person& person);

  const std::vector<std::string>& indexArray() const { return indexArray_; }
  const std::vector<std::vector<ChineseString<kit::Value>>>& datalist() const { return datalist_; }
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

  void messageComposeDidFinish(kit::ViewController& composer, services::MessageComposeResult result) override;

 private:
  void showGrawView();
  void showPeople(const std::vector<services::Person>& people);
  const kit::Value& itemAt(const kit::IndexPath& indexPath) const;

  kit::Value sharedic_;
  kit::Value shareDic_;
  std::vector<std::string> indexArray_;
  std::vector<std::vector<ChineseString<kit::Value>>> datalist_;
  std::shared_ptr<kit::TableView> mTableView_;
};
