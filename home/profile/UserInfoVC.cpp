/*
 * Drives the own-profile screen. It shows the profile stored under "mUserInfo" at once, then
 * fetches the server's copy, stores it and shows it. The table's two sections come from kSections,
 * and each row kind decides the row's value text and what a tap opens: an alert, an action sheet,
 * a date or city panel, the avatar sheet or the card list. Every editor writes only into
 * profile_.form and reloads the table. Save checks the form, uploads any pending avatar, then
 * posts the update, stores the reply, posts UserInfoSavedNotification and goes back.
 */
#include "home/profile/UserInfoVC.h"

#include <array>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "home/FormKeyboard.h"
#include "home/cards/CardCountObserver.h"
#include "home/cards/CardListVC.h"
#include "home/profile/HomeNotifications.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"
#include "widgets/CityWheel.h"

namespace {

using Field = UserInfoForm::Field;

// The user-defaults key of the stored profile; it is read at start and overwritten after each
// fetch.
constexpr const char* kUserInfoKey = "mUserInfo";

// A row's kind chooses its value text in rowValue, the avatar image in the cell and the action in
// didSelectRowAtIndexPath.
enum class RowKind { avatar, text, place, sex, birthday, cards };

struct Row {
  const char* caption;
  RowKind kind;
  // Birthday rows set this too, because rowValue reads the birthday through it.
  Field field = Field::nickname;  // text rows only
  // editText finds a row by this tag and takes the first text row that matches, so tags must
  // differ between text rows.
  int tag = 0;                    // text rows only
};

// The order here is the table's order: section 0 has 3 rows and section 1 has 7, so index path {1,
// 4} is "手机号码".
const std::array<std::vector<Row>, 2> kSections = {{
    {{"头像", RowKind::avatar}, {"昵称", RowKind::text, Field::nickname, 101}, {"所在地", RowKind::place}},
    {{"姓名", RowKind::text, Field::realname, 103},
     {"性别", RowKind::sex},
     {"生日", RowKind::birthday, Field::birthday},
     {"考勤卡管理", RowKind::cards},
     {"手机号码", RowKind::text, Field::tel, 104},
     {"短信接收号码", RowKind::text, Field::smsTel, 105},
     {"邮寄地址", RowKind::text, Field::shippingAddress, 106}},
}};

// Both lookups use at(), so a section or row outside kSections throws std::out_of_range instead of
// reading past the end.
const Row& rowAt(const kit::IndexPath& indexPath) {
  return kSections.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row));
}

// Only the avatar row gets the taller height.
double rowHeight(RowKind kind) { return profile_rows::rowHeight(kind == RowKind::avatar); }

// Three cards read as "3张".
std::string cardCountText(const kit::Value& cards) { return std::to_string(cards.size()) + "张"; }

}  // namespace

UserInfoVC::UserInfoVC() = default;

// Removes this screen as an observer from the default center so no notification reaches it after
// destruction.
UserInfoVC::~UserInfoVC() { kit::NotificationCenter::defaultCenter().removeObserver(this); }

void UserInfoVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // showGrawView must run before anything reloads the table, because it creates mTableView_ and
  // then shows the stored profile.
  hideKeyboardOnTap(view());
  showGrawView();
  getUserinfo();
  // Holds the screen weakly, so card updates are dropped once it is gone instead of keeping it
  // alive.
  observeCardCounts(this, {}, [weak = kit::weakSelf(this)](const kit::Value& cards) {
    if (const auto screen = weak.lock()) screen->updateCardNumber(cards);
  });
}

void UserInfoVC::showGrawView() {
  setTitle("个人资料");
  auto self = kit::sharedSelf(this);
  // The screen serves as both the data source and the delegate of the table.
  mTableView_ = profile_rows::addFormTable(*view(), self, self);
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withTitle("保存", kit::BarButtonItemStyle::done, self, &UserInfoVC::clickSave));
  showProfile(ProfileApi::ownProfile(FuncPublic::GetDefaultInfo(kUserInfoKey)));
}

void UserInfoVC::showProfile(OwnProfile profile) {
  // The whole profile, form included, is replaced, so edits made before the fetch reply arrives
  // give way to the server's values.
  profile_ = std::move(profile);
  mTableView_->reloadData();
}

void UserInfoVC::getUserinfo() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(ProfileApi::userinfo(), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    // If the request fails or the screen is gone, nothing changes and the stored profile stays on
    // screen.
    if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // the stored profile stays
    OwnProfile profile = ProfileApi::ownProfile(result->body, FuncPublic::GetDefaultInfo(kUserInfoKey));
    // The profile is stored before it is shown, so the next opening starts from it.
    FuncPublic::SaveDefaultInfo(profile.udic, kUserInfoKey);
    screen->showProfile(std::move(profile));
  });
}

void UserInfoVC::updateCardNumber(const kit::Value& cards) {
  profile_.form.setCards(cards);
  // Keeps the profile's "card_no" equal to the converted card array, so both copies hold the same
  // list.
  profile_.udic["card_no"] = profile_.form.cards();
  mTableView_->reloadData();
}

int UserInfoVC::numberOfSectionsInTableView(kit::TableView&) { return static_cast<int>(kSections.size()); }

int UserInfoVC::numberOfRowsInSection(kit::TableView&, int section) {
  return static_cast<int>(kSections.at(static_cast<std::size_t>(section)).size());
}

double UserInfoVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowHeight(rowAt(indexPath).kind);
}

// Every section gets a 10-point header made by profile_rows::sectionHeader.
double UserInfoVC::heightForHeaderInSection(kit::TableView&, int) { return 10; }

std::shared_ptr<kit::View> UserInfoVC::viewForHeaderInSection(kit::TableView&, int) {
  return profile_rows::sectionHeader();
}

std::string UserInfoVC::rowValue(const kit::IndexPath& indexPath) const {
  const Row& row = rowAt(indexPath);
  switch (row.kind) {
    // The avatar row has no value text; cellForRowAtIndexPath adds its image instead.
    case RowKind::avatar: return {};
    case RowKind::place: return profile_.form.value(Field::contactAddress);
    case RowKind::sex: return profile_.form.sexText();
    case RowKind::cards: return cardCountText(profile_.form.cards());
    case RowKind::text:
    case RowKind::birthday: return profile_.form.value(row.field);
  }
  return {};
}

std::shared_ptr<kit::TableViewCell> UserInfoVC::cellForRowAtIndexPath(kit::TableView&,
                                                                      const kit::IndexPath& indexPath) {
  const Row& row = rowAt(indexPath);
  const double h = rowHeight(row.kind);
  auto cell = profile_rows::makeRow({row.caption, rowValue(indexPath), profile_rows::valueEndingBeforeArrow(h)}, h);
  const auto& content = cell->contentView();
  if (row.kind == RowKind::avatar) {
    const kit::Rect frame = profile_rows::avatarFrame(h);
    // An avatar picked but not yet sent is shown in place of the stored one; otherwise the stored
    // headerpic loads, with a default image chosen from the sex.
    if (avatar_.image()) {
      // headimg_ is replaced each time the avatar row's cell is built.
      headimg_ = FuncPublic::createImageView(content, "", frame);
      headimg_->setImage(avatar_.image());
      headimg_->setCornerRadius(5);
      headimg_->setClipsToBounds(true);
    } else {
      headimg_ = FuncPublic::createImagePath(content, profile_.headerpic, FuncPublic::setUhead(profile_.form.sex()),
                                             frame, true);
    }
  }
  return cell;
}

void UserInfoVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const Row& row = rowAt(indexPath);
  switch (row.kind) {
    case RowKind::avatar: pressUpdateHead(); return;
    case RowKind::text: editText(row.tag); return;
    case RowKind::place: pressChangeCity(); return;
    case RowKind::sex: selectGender(); return;
    case RowKind::birthday: pressUpdateBorthday(); return;
    case RowKind::cards: {
      auto cards = std::make_shared<CardListVC>();
      // The list gets the current cards; changes come back through the card-count observer set up
      // in viewDidLoad.
      cards->setCardList(profile_.form.cards());
      if (auto navigation = navigationController()) navigation->pushViewController(cards, true);
      return;
    }
  }
}

// Scans every row for the text row with this tag; a tag that matches none opens nothing.
void UserInfoVC::editText(int tag) {
  for (const auto& section : kSections) {
    for (const auto& row : section) {
      if (row.kind != RowKind::text || row.tag != tag) continue;
      auto alert = std::make_shared<kit::AlertView>("", row.caption, nullptr, "取消", std::vector<std::string>{"确定"});
      alert->setTag(tag);
      alert->setAlertViewStyle(kit::AlertViewStyle::plainTextInput);
      const auto field = alert->textFieldAtIndex(0);
      field->setText(profile_.form.value(row.field));
      // Tags 104 and 105 are the two phone rows, so they get the phone pad.
      if (tag == 104 || tag == 105) field->setKeyboardType(kit::KeyboardType::phonePad);
      auto weak = kit::weakSelf(this);
      // The row's field is captured by value because the handler runs after editText has returned.
      alert->setClickedButtonHandler([weak, formField = row.field](kit::AlertView& shown, int buttonIndex) {
        auto screen = weak.lock();
        if (!screen || buttonIndex == shown.cancelButtonIndex()) return;
        // The edit lands only in the form; nothing is sent until "保存".
        screen->profile_.form.setValue(formField, FuncPublic::objTostr(shown.textFieldAtIndex(0)->text()));
        screen->mTableView_->reloadData();
      });
      alert->show();
      return;
    }
  }
}

void UserInfoVC::selectGender() {
  auto sheet = std::make_shared<kit::ActionSheet>("选择性别", nullptr, "取消", std::nullopt,
                                                  std::vector<std::string>{"男", "女"});
  sheet->setTag(2);
  auto weak = kit::weakSelf(this);
  sheet->setClickedButtonHandler([weak](kit::ActionSheet& shown, int buttonIndex) {
    auto screen = weak.lock();
    if (!screen || buttonIndex == shown.cancelButtonIndex()) return;
    // Maps the tapped title to the stored code: "男" gives "1" and any other non-cancel title gives
    // "2".
    screen->profile_.form.setSex(shown.buttonTitleAtIndex(buttonIndex) == "男" ? "1" : "2");
    screen->mTableView_->reloadData();
  });
  sheet->showInView(*view());
}

void UserInfoVC::pressUpdateBorthday() {
  // Closes any open keyboard before the panel appears.
  view()->endEditing(true);
  auto panel = DatePickerView::initWithFrame({0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()});
  panel->setDelegate(std::weak_ptr<DatePickerViewDelegate>(kit::sharedSelf(this)));
  panel->presetDate(profile_.form.value(Field::birthday));
}

void UserInfoVC::doChangeDate(kit::DatePicker& datePicker) {
  // Written in DatePickerView::presetFormat, the same format presetDate is handed, so reopening
  // the picker starts at the chosen date.
  profile_.form.setValue(Field::birthday,
                         kit::DateFormatter(DatePickerView::presetFormat).stringFromDate(datePicker.date()));
  mTableView_->reloadData();
}

void UserInfoVC::pressChangeCity() {
  view()->endEditing(true);
  // A new wheel is built on each tap; if it can't be built from the bundle, no panel opens.
  cityWheel_ = CityWheel::fromBundle();
  if (!cityWheel_) return;
  auto panel = DatePickerView::initWithCityFrame({0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()});
  panel->setDelegate(std::weak_ptr<DatePickerViewDelegate>(kit::sharedSelf(this)));
  cityWheel_->attach(*panel->mPickerView());
}

void UserInfoVC::doCityChange(kit::PickerView& pickerView) {
  // Without a wheel there is no chosen text to read.
  if (!cityWheel_) return;
  profile_.form.setValue(Field::contactAddress, cityWheel_->chosenText(pickerView));
  mTableView_->reloadData();
}

void UserInfoVC::pressUpdateHead() {
  PickerDelegate::showAvatarSheet(*this, std::weak_ptr<PickerInfoDelegae>(kit::sharedSelf(this)));
}

void UserInfoVC::GetImage(const std::shared_ptr<kit::Image>& image) {
  // Keeps the image for the upload at save time, in the avatarFolder folder, and the reload shows
  // it in the avatar row.
  avatar_.take(image, avatarFolder);
  mTableView_->reloadData();
}

void UserInfoVC::clickSave() {
  view()->endEditing(true);
  // Checks run in this order: the form's rules, then each phone number that is not empty, then the
  // avatar upload and the update.
  if (const auto checked = profile_.form.check(); !checked) {
    kit::Toast::show(checked.error().description);
    return;
  }
  for (const Field phone : {Field::tel, Field::smsTel}) {
    const std::string& number = profile_.form.value(phone);
    // An empty number is allowed; a number the check refuses stops the save, and the check shows
    // the message.
    if (!number.empty() && !FuncPublic::checkTel(number)) return;  // the check shows its own toast
  }
  auto weak = kit::weakSelf(this);
  // uploadServer runs only from the upload's callback, so keyToSend is read after the upload step.
  avatar_.uploadThen([weak] {
    if (auto screen = weak.lock()) screen->uploadServer();
  });
}

void UserInfoVC::uploadServer() {
  auto weak = kit::weakSelf(this);
  // Unlike the fetch, this request is not given the screen as its owner.
  PmrRequest::postUrl(ProfileApi::updateUser(profile_.form.updateParams(avatar_.keyToSend())), RequestOwner(nullptr),
                      [weak](const TrellHTTPResult& result) {
                        // The progress indicator is dismissed on every reply, even when the screen
                        // is gone or the request failed.
                        kit::ProgressHUD::dismiss();
                        auto screen = weak.lock();
                        if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // the form keeps its values
                        UserData::setUserData(
                            ProfileApi::ownProfile(result->body, FuncPublic::GetDefaultInfo(kUserInfoKey)).udic, 0);
                        // Other screens hear of the save before this one shows the toast and pops.
                        kit::NotificationCenter::defaultCenter().post(UserInfoSavedNotification);
                        kit::Toast::show("保存成功");
                        if (auto navigation = screen->navigationController()) navigation->popViewController(true);
                      });
}
