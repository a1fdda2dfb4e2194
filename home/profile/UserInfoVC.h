/*
 * Declares the own-profile screen. As the table's data source and delegate it supplies and handles
 * the rows. As DatePickerViewDelegate it receives birthday and city picks, and as
 * PickerInfoDelegae it receives the picked avatar image. profile_ holds the form and the
 * stored-shape profile, and avatar_ holds a picked image until the save uploads it.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/frame/BaseViewController.h"
#include "home/profile/OwnProfile.h"
#include "home/profile/PendingAvatar.h"
#include "home/profile/PickerDelegate.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/DatePickerView.h"

class CityWheel;

namespace kit {
class ImageView;
class TableView;
}  // namespace kit

// "个人资料": the logged-in user's own profile form, saved after a new avatar is uploaded.
class UserInfoVC : public BaseViewController,
                   public kit::TableViewDataSource,
                   public kit::TableViewDelegate,
                   public DatePickerViewDelegate,
                   public PickerInfoDelegae {
 public:
  // The object-store folder of own avatars.
  static constexpr const char* avatarFolder = "p-account";

  UserInfoVC();
  // Unregisters the screen from the default notification center.
  ~UserInfoVC() override;

  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const UserInfoForm& form() const { return profile_.form; }
  const kit::Value& udic() const { return profile_.udic; }
  const PendingAvatar& avatar() const { return avatar_; }

  // Fetches the server's profile; a failed fetch leaves the shown profile as it is.
  void getUserinfo();
  // Replaces the card list in both the form and the stored-shape profile, then reloads.
  void updateCardNumber(const kit::Value& cards);
  void clickSave();
  void selectGender();
  void pressUpdateHead();
  void pressChangeCity();
  // Opens a date panel preset to the form's birthday; the pick comes back through doChangeDate.
  void pressUpdateBorthday();
  // A text row's alert, by its tag (101 nickname, 103 full name, 104 phone, 105 text-message
  // phone, 106 postal address).
  void editText(int tag);

  void doChangeDate(kit::DatePicker& datePicker) override;
  void doCityChange(kit::PickerView& pickerView) override;
  void GetImage(const std::shared_ptr<kit::Image>& image) override;
  // Closing the picker needs no work here.
  void DismissPicker() override {}

  int numberOfSectionsInTableView(kit::TableView& tableView) override;
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();
  void uploadServer();
  // Replaces the whole profile and reloads the table.
  void showProfile(OwnProfile profile);
  std::string rowValue(const kit::IndexPath& indexPath) const;

  // The form the rows show and the save reads, plus the profile in its stored shape, which
  // updateCardNumber keeps up to date.
  OwnProfile profile_;
  std::shared_ptr<kit::TableView> mTableView_;
  // Rebuilt each time the avatar row's cell is made.
  std::shared_ptr<kit::ImageView> headimg_;
  PendingAvatar avatar_;
  // Kept so doCityChange can read the choice; null when the wheel could not be built.
  std::shared_ptr<CityWheel> cityWheel_;
};
