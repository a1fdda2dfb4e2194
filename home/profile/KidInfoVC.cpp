/*
 * Builds the child's profile form from a fixed table of sections and rows, filled from kid_.
 * viewDidLoad shows the child stored under "mKidInfo" at once, then fetches it anew and stores and
 * shows the reply. Sex and relation open sheets and birthday opens a date panel, each writing only
 * into kid_ and reloading, while a picked avatar waits in avatar_. Save checks the sex and lets
 * avatar_ upload a picked image first. It then posts the edits, stores the reply, copies the
 * child's fields into "mSchoolInfo" and leaves the screen.
 */
#include "home/profile/KidInfoVC.h"

#include <array>
#include <vector>

#include "chat/contacts/FriendsVC.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "home/FormKeyboard.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/RunLoop.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/ActionSheet.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ProgressHUD.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"

namespace {

constexpr const char* kKidInfoKey = "mKidInfo";
constexpr const char* kSchoolInfoKey = "mSchoolInfo";

enum class RowKind { avatar, name, sex, birthday, relation, parents, friends, kindergarten, className };

struct Row {
  const char* caption;
  RowKind kind;
};

// Every table callback reads rows through this table, so counts, heights, cells and taps stay in
// step; a new row needs its kind handled in lookOf and didSelectRowAtIndexPath.
const std::array<std::vector<Row>, 4> kSections = {{
    {{"头像", RowKind::avatar}},
    {{"姓名", RowKind::name}, {"性别", RowKind::sex}, {"生日", RowKind::birthday}},
    {{"与孩子的关系", RowKind::relation}, {"孩子的家长", RowKind::parents}, {"孩子的亲友", RowKind::friends}},
    {{"幼儿园", RowKind::kindergarten}, {"班级", RowKind::className}},
}};

// Uses at(), so an index path outside kSections throws std::out_of_range instead of reading past
// the table.
const Row& rowAt(const kit::IndexPath& indexPath) {
  return kSections.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row));
}

// 3 becomes "3人".
std::string personCount(std::int64_t count) { return std::to_string(count) + "人"; }

// Any value other than "1" or "2", empty included, shows no text.
std::string sexText(const std::string& sex) {
  if (sex == "1") return "男";
  if (sex == "2") return "女";
  return {};
}

// The name row gets no value text because cellForRowAtIndexPath lays a text field over it. The
// tappable relation, parents and friends rows end their value before the arrow, and the two school
// rows take a wider frame starting at x 60.
profile_rows::RowLook lookOf(const Row& row, const KidProfile& kid, double h) {
  const double w = kit::Device::screenWidth();
  const kit::Rect valueFrame{80, 0, w - 110, h};
  switch (row.kind) {
    case RowKind::avatar: return {row.caption, {}, valueFrame};
    case RowKind::name: return {row.caption, {}, valueFrame, 13, false};
    case RowKind::sex: return {row.caption, sexText(kid.sex), valueFrame};
    case RowKind::birthday: return {row.caption, kid.birthday, valueFrame};
    case RowKind::relation: return {row.caption, kid.relation, profile_rows::valueEndingBeforeArrow(h, 30)};
    case RowKind::parents: return {row.caption, personCount(kid.parents), profile_rows::valueEndingBeforeArrow(h, 30)};
    case RowKind::friends: return {row.caption, personCount(kid.friends), profile_rows::valueEndingBeforeArrow(h, 30)};
    case RowKind::kindergarten: return {row.caption, kid.kindergarten, {60, 0, w - 75, h}, 15, false};
    case RowKind::className: return {row.caption, kid.class_name, {60, 0, w - 75, h}, 15, false};
  }
  // Reached only for a kind outside the listed enumerators, which then shows just its caption.
  return {row.caption, {}, valueFrame};
}

}  // namespace

const std::vector<std::string>& KidInfoVC::relations() {
  static const std::vector<std::string> names = {"爸爸", "妈妈", "爷爷", "奶奶", "外公", "外婆", "叔叔",
                                                 "阿姨", "舅舅", "舅妈", "伯伯", "伯母", "其他"};
  return names;
}

KidInfoVC::KidInfoVC() = default;

void KidInfoVC::openKinList(int flag, const std::string& title) {
  // An injected opener replaces the push entirely; with no opener and no navigation controller the
  // tap does nothing.
  if (kinListOpener_) return kinListOpener_(*this, flag, title);
  const auto navigation = navigationController();
  if (!navigation) return;
  auto list = std::make_shared<FriendsVC>();
  list->setFlag(flag);
  list->setTitle(title);
  navigation->pushViewController(std::move(list), true);
}

void KidInfoVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  hideKeyboardOnTap(view());
  // The table and the stored child must be in place before getKidinfo, whose reply reloads
  // mTableView_.
  showGrawView();
  getKidinfo();
}

void KidInfoVC::showGrawView() {
  setTitle("我的孩子");
  auto self = kit::sharedSelf(this);
  mTableView_ = profile_rows::addFormTable(*view(), self, self);
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withTitle("保存", kit::BarButtonItemStyle::done, self, &KidInfoVC::clickSave));
  // Shows the stored child first, so the rows are filled before the request returns.
  showKid(ProfileApi::storedKidProfile(FuncPublic::GetDefaultInfo(kKidInfoKey)));
}

void KidInfoVC::showKid(KidProfile kid) {
  // Replaces every field of kid_, unsaved choices included.
  kid_ = std::move(kid);
  mTableView_->reloadData();
}

void KidInfoVC::getKidinfo() {
  auto weak = kit::weakSelf(this);
  // Holds the screen weakly, so a reply arriving after it closes is dropped.
  PmrRequest::postUrl(ProfileApi::kidinfo(), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    // A failure (also of the network) keeps the stored child: it is still the child.
    if (!screen || !PmrRequest::isOK(result, nullptr)) return;
    KidProfile kid = ProfileApi::kidProfile(result->body);
    // Saved under "mKidInfo" before it is shown, so the next opening starts from this child.
    FuncPublic::SaveDefaultInfo(kid.kidic, kKidInfoKey);
    screen->showKid(std::move(kid));
  });
}

int KidInfoVC::numberOfSectionsInTableView(kit::TableView&) { return static_cast<int>(kSections.size()); }

int KidInfoVC::numberOfRowsInSection(kit::TableView&, int section) {
  return static_cast<int>(kSections.at(static_cast<std::size_t>(section)).size());
}

double KidInfoVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return profile_rows::rowHeight(rowAt(indexPath).kind == RowKind::avatar);
}

double KidInfoVC::heightForHeaderInSection(kit::TableView&, int) { return 10; }

std::shared_ptr<kit::View> KidInfoVC::viewForHeaderInSection(kit::TableView&, int) {
  return profile_rows::sectionHeader();
}

std::shared_ptr<kit::TableViewCell> KidInfoVC::cellForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  const Row& row = rowAt(indexPath);
  // Uses the same rule as heightForRowAtIndexPath, so the cell's frames match the row height the
  // table asked for.
  const double h = profile_rows::rowHeight(row.kind == RowKind::avatar);
  auto cell = profile_rows::makeRow(lookOf(row, kid_, h), h);
  const auto& content = cell->contentView();
  if (row.kind == RowKind::name) {
    auto name = std::make_shared<kit::TextField>(kit::Rect{80, 0, kit::Device::screenWidth() - 95, h});
    name->setText(kid_.name);
    name->setFont(kit::Font::system(13));
    name->setTextColor(kit::Color::grayColor());
    name->setTextAlignment(kit::TextAlignment::right);
    name->setUserInteractionEnabled(false);  // shown, never edited here
    content->addSubview(name);
  } else if (row.kind == RowKind::avatar) {
    const kit::Rect frame = profile_rows::avatarFrame(h);
    // A picked but unsaved image takes precedence over the stored headerpic; otherwise the stored
    // path is loaded, with the sex-dependent setUhead value passed alongside.
    if (avatar_.image()) {
      auto picked = FuncPublic::createImageView(content, "", frame);
      picked->setImage(avatar_.image());
      picked->setCornerRadius(5);
      picked->setClipsToBounds(true);
    } else {
      FuncPublic::createImagePath(content, kid_.headerpic, FuncPublic::setUhead(kid_.sex), frame, true);
    }
  }
  return cell;
}

void KidInfoVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  switch (rowAt(indexPath).kind) {
    case RowKind::avatar: pressUpdateHead(); return;
    case RowKind::sex: selectGender(); return;
    case RowKind::birthday: pressUpdateBorthday(); return;
    case RowKind::relation: selectRelation(); return;
    case RowKind::parents: openKinList(1, "家长列表"); return;
    case RowKind::friends: openKinList(0, "亲友列表"); return;
    case RowKind::name:
    case RowKind::kindergarten:
    case RowKind::className: return;
  }
}

void KidInfoVC::chooseFromSheet(const std::string& title, int tag, const std::vector<std::string>& choices,
                                std::string KidProfile::*field) {
  auto sheet = std::make_shared<kit::ActionSheet>(title, nullptr, "取消", std::nullopt, choices);
  sheet->setTag(tag);
  auto weak = kit::weakSelf(this);
  sheet->setClickedButtonHandler([weak, field](kit::ActionSheet& shown, int buttonIndex) {
    auto screen = weak.lock();
    // Cancel, or a screen already gone, leaves kid_ unchanged.
    if (!screen || buttonIndex == shown.cancelButtonIndex()) return;
    std::string chosen = shown.buttonTitleAtIndex(buttonIndex);
    // Sex is stored as its code: "男" gives "1", and any other title, here only "女", gives "2".
    if (field == &KidProfile::sex) chosen = chosen == "男" ? "1" : "2";
    // Only kid_ changes; nothing is stored or sent until clickSave.
    screen->kid_.*field = std::move(chosen);
    screen->mTableView_->reloadData();
  });
  sheet->showInView(*view());
}

void KidInfoVC::selectGender() { chooseFromSheet("选择性别", 2, {"男", "女"}, &KidProfile::sex); }

void KidInfoVC::selectRelation() { chooseFromSheet("选择与孩子的关系", 3, relations(), &KidProfile::relation); }

void KidInfoVC::pressUpdateBorthday() {
  // Ends any editing first, so a keyboard does not sit over the panel.
  view()->endEditing(true);
  auto panel = DatePickerView::initWithFrame({0, 0, kit::Device::screenWidth(), kit::Device::screenHeight()});
  panel->setDelegate(std::weak_ptr<DatePickerViewDelegate>(kit::sharedSelf(this)));
  panel->mDatePicker()->setMaximumDate(kit::RunLoop::main().now());  // no birthday in the future
  // The picker starts at the shown birthday; the chosen date comes back through doChangeDate.
  panel->presetDate(kid_.birthday);
}

void KidInfoVC::doChangeDate(kit::DatePicker& datePicker) {
  // The date is written as text in DatePickerView::presetFormat and stays only in kid_ until save.
  kid_.birthday = kit::DateFormatter(DatePickerView::presetFormat).stringFromDate(datePicker.date());
  mTableView_->reloadData();
}

void KidInfoVC::pressUpdateHead() {
  PickerDelegate::showAvatarSheet(*this, std::weak_ptr<PickerInfoDelegae>(kit::sharedSelf(this)));
}

void KidInfoVC::GetImage(const std::shared_ptr<kit::Image>& image) {
  // Keeps the image and a new upload key in the "kid" folder; the reload shows it in the avatar
  // row at once.
  avatar_.take(image, avatarFolder);
  mTableView_->reloadData();
}

void KidInfoVC::clickSave() {
  if (kid_.sex != "1" && kid_.sex != "2") {
    kit::Toast::show("请选择性别");  // never chosen and never stored: a guess would change the child
    return;
  }
  auto weak = kit::weakSelf(this);
  // uploadThen shows the progress HUD, uploads a picked avatar if there is one, and calls
  // uploadServer only once the upload succeeds; with no pick it calls it straight away.
  avatar_.uploadThen([weak] {
    if (auto screen = weak.lock()) screen->uploadServer();
  });
}

void KidInfoVC::uploadServer() {
  // Only the avatar key, sex, birthday and relation are sent.
  const kit::Value params = {
      {"headerpic", avatar_.keyToSend()}, {"sex", kid_.sex}, {"birthday", kid_.birthday}, {"relation", kid_.relation}};
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(ProfileApi::updateKid(params), RequestOwner(nullptr), [weak](const TrellHTTPResult& result) {
    // Dismissed on every reply, closing the HUD that uploadThen showed.
    kit::ProgressHUD::dismiss();
    auto screen = weak.lock();
    if (!screen || !PmrRequest::isOK(result, nullptr)) return;  // nothing stored
    kit::Toast::show("保存成功");
    const KidProfile kid = ProfileApi::kidProfile(result->body);
    FuncPublic::SaveDefaultInfo(kid.kidic, kKidInfoKey);
    const auto school = FuncPublic::GetDefaultInfo(kSchoolInfoKey);
    // The school record, when stored as an object, takes the child's sex, name, avatar and
    // birthday from the reply so it matches the new "mKidInfo"; when it is absent or not an object
    // it is left alone.
    if (school.is_object()) {
      auto updated = school;
      updated["kid_sex"] = kid.sex;
      updated["kid_name"] = kid.name;
      updated["kid_headerpic"] = kid.headerpic;
      updated["kid_birthday"] = kid.birthday;
      FuncPublic::SaveDefaultInfo(updated, kSchoolInfoKey);
    }
    // The screen leaves only after a successful save.
    if (auto navigation = screen->navigationController()) navigation->popViewController(true);
  });
}
