#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "home/profile/KidProfile.h"
#include "home/profile/PendingAvatar.h"
#include "home/profile/PickerDelegate.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/DatePickerView.h"

namespace kit {
class TableView;
}

// "我的孩子": the logged-in parent's child, with its avatar, sex and birthday and the parent's
// relation to it editable; the child's kindergarten and class only shown.
class KidInfoVC : public BaseViewController,
                  public kit::TableViewDataSource,
                  public kit::TableViewDelegate,
                  public DatePickerViewDelegate,
                  public PickerInfoDelegae {
 public:
  static constexpr const char* avatarFolder = "kid";
  // The relations a parent picks from, in the sheet's order.
  static const std::vector<std::string>& relations();
  // Opens the list of the child's parents (flag 1, "家长列表") or relatives (flag 0, "亲友列表").
  using KinListOpener = std::function<void(KidInfoVC& screen, int flag, const std::string& title)>;

  KidInfoVC();

  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  // The child as last stored or fetched, as "mKidInfo" keeps it.
  const kit::Value& kidic() const { return kid_.kidic; }
  // Replaces the family lists the parent and relative rows push.
  void setKinListOpener(KinListOpener opener) { kinListOpener_ = std::move(opener); }

  void getKidinfo();
  void clickSave();
  void selectGender();
  void selectRelation();
  void pressUpdateHead();
  void pressUpdateBorthday();

  void doChangeDate(kit::DatePicker& datePicker) override;
  void GetImage(const std::shared_ptr<kit::Image>& image) override;

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void openKinList(int flag, const std::string& title);
  void showGrawView();
  void showKid(KidProfile kid);
  void uploadServer();
  void chooseFromSheet(const std::string& title, int tag, const std::vector<std::string>& choices,
                       std::string KidProfile::*field);

  // The child as shown: the stored or fetched child with the unsaved choices over its fields, so a
  // row built again shows them.
  KidProfile kid_;
  std::shared_ptr<kit::TableView> mTableView_;
  PendingAvatar avatar_;
  KinListOpener kinListOpener_;
};
