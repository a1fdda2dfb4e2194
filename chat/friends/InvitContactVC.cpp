/*
 * Lists the device's address book for text-message invitations. On load it checks or asks for
 * address-book access and builds the table with a fixed header. Once access is granted, it reads
 * the people asynchronously, turns each into a name and phone item, and groups the items under
 * pinyin index letters. Picking a row opens the text composer, filled with the invitation content
 * set through setSharedic and that person's number. The composer closes when it finishes.
 */
#include "chat/friends/InvitContactVC.h"

#include <utility>

#include "chat/contacts/ContactSectionHeader.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TextField.h"
#include "services/AddressBook.h"

namespace {

constexpr double kHeaderHeight = 156;
constexpr double kAddRowHeight = 56;

// Matches the 44 or 48 row height of the add menu, with a width of 320 points or less as the
// narrow case.
double rowHeight() { return kit::Device::screenWidth() <= 320 ? 44 : 48; }

std::shared_ptr<kit::ImageView> hairline(kit::Rect frame) {
  auto line = std::make_shared<kit::ImageView>(frame);
  line->setImage(kit::Image::named("line"));
  return line;
}

std::shared_ptr<kit::Label> label(kit::Rect frame, std::string text, kit::Color color) {
  auto made = std::make_shared<kit::Label>(frame);
  made->setFont(kit::Font::system(15));
  made->setTextColor(color);
  made->setText(std::move(text));
  return made;
}

// The search bar and the "添加新朋友" row of the header take no action of their own.
std::shared_ptr<kit::View> makeHeader(double width) {
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, width, kHeaderHeight});
  auto searchBar = std::make_shared<kit::SearchBar>(kit::Rect{0, 0, width, kit::SearchBar::barHeight});
  searchBar->setPlaceholder("搜索联系人");
  searchBar->textField()->setFont(kit::Font::system(13));
  header->addSubview(searchBar);
  auto row = std::make_shared<kit::Button>(kit::Rect{0, kit::SearchBar::barHeight, width, kAddRowHeight});
  row->setBackgroundImage(kit::Image::named("line"), kit::ControlState::highlighted);
  auto icon = std::make_shared<kit::ImageView>(kit::Rect{15, 10, 36, 36});
  icon->setImage(kit::Image::named("msg_adduser"));
  row->addSubview(icon);
  row->addSubview(label({61, 0, 200, kAddRowHeight}, "添加新朋友", kit::Color::blackColor()));
  // The add row's hairline is inset 15 points on each side; the one below the header spans the
  // full width.
  row->addSubview(hairline({15, kAddRowHeight - 1, width - 30, 1}));
  header->addSubview(row);
  header->addSubview(hairline({0, kHeaderHeight - 1, width, 1}));
  return header;
}

// A contact of the address book with "短信邀请" at the row's end.
class InviteCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "InviteContact";

  // The width comes from the registering factory. The invite label starts at width - 115 and is
  // right-aligned in 100 points, so it ends 15 points from the edge.
  explicit InviteCell(double width)
      : kit::TableViewCell(kit::TableViewCellStyle::standard, reuseIdentifier),
        name_(label({15, 0, 200, rowHeight()}, "", kit::Color::blackColor())) {
    const double height = rowHeight();
    const auto& content = contentView();
    content->addSubview(name_);
    auto invite = label({width - 115, 0, 100, height}, "短信邀请", BaseViewController::brandColor);
    invite->setTextAlignment(kit::TextAlignment::right);
    content->addSubview(invite);
    // A 0.5-point hairline at the bottom stands in for the table separators, which showGrawView
    // turns off.
    content->addSubview(hairline({15, height - 0.5, width - 30, 0.5}));
  }

  // Only the name changes on reuse; the 短信邀请 label and the hairline stay from construction.
  void show(const kit::Value& contact) { name_->setText(FuncPublic::objTostr(objectForKey(contact, "name"))); }

 private:
  std::shared_ptr<kit::Label> name_;
};

}  // namespace

InvitContactVC::InvitContactVC() = default;

InvitContactVC::~InvitContactVC() = default;

void InvitContactVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  hideKeyboardOnTap(view());
  // The weak capture lets the screen close while the access prompt is open, and a denial loads
  // nothing.
  CheckAddressBookAuthorization([weak = kit::weakSelf(this)](bool granted) {
    if (auto self = weak.lock(); self && granted) self->getContactList();
  });
  showGrawView();
  // The content from setSharedic is read only here, so it must be set before the view loads;
  // didSelectRowAtIndexPath sends shareDic_ from then on.
  shareDic_ = sharedic_;
}

void InvitContactVC::showGrawView() {
  setTitle("邀请通讯录好友");
  const auto self = kit::sharedSelf(this);
  const double width = kit::Device::screenWidth();
  mTableView_ = std::make_shared<kit::TableView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64},
                                                 kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(kit::Color::clearColor());
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setSectionIndexBackgroundColor(kit::Color::clearColor());
  mTableView_->setSectionIndexColor(kit::Color::grayColor());
  mTableView_->setTableHeaderView(makeHeader(width));
  // Cells come only from this factory, so cellForRowAtIndexPath may cast a dequeued cell to
  // InviteCell.
  mTableView_->registerCell(InviteCell::reuseIdentifier, [width] { return std::make_shared<InviteCell>(width); });
  view()->addSubview(mTableView_);
}

// Every answer comes on the main run loop, so nothing here waits for the person's choice.
void InvitContactVC::CheckAddressBookAuthorization(std::function<void(bool granted)> completion) {
  const auto book = AppContext::current().addressBook;
  // With no address-book service, the open-failed alert shows and the completion never runs.
  if (!book) {
    FuncPublic::ShowAlertView(openFailedMessage);
    return;
  }
  if (book->authorizationStatus() == services::AddressBookAuthorization::authorized) {
    completion(true);
    return;
  }
  book->requestAccess([completion = std::move(completion)](const kit::Result<bool>& granted) {
    // A failed request also shows the open-failed alert and skips the completion; only a real
    // answer reaches it.
    if (!granted) {
      FuncPublic::ShowAlertView(openFailedMessage);
      return;
    }
    completion(*granted);
    // A denial runs the completion with false first, then tells the person where to grant access.
    if (!*granted) FuncPublic::ShowAlertView(deniedMessage);
  });
}

void InvitContactVC::getContactList() {
  const auto book = AppContext::current().addressBook;
  if (!book) return;
  // The weak capture lets the screen close before the book is read. A read error is logged and
  // leaves the list as it was.
  book->loadPeople([weak = kit::weakSelf(this)](kit::Result<std::vector<services::Person>> people) {
    auto self = weak.lock();
    if (!self) return;
    if (!people) {
      kit::log("address book not read: ", people.error().description);
      return;
    }
    self->showPeople(people.value());
  });
}

void InvitContactVC::showPeople(const std::vector<services::Person>& people) {
  std::vector<kit::Value> items;
  items.reserve(people.size());
  for (const auto& person : people) items.push_back(itemOf(person));
  // The index letters and the sections come from the same items, so indexArray_[i] is the letter
  // of section i, which viewForHeaderInSection relies on.
  indexArray_ = ChineseString<kit::Value>::IndexArray(items);
  datalist_ = ChineseString<kit::Value>::LetterSortArray(items);
  if (mTableView_) mTableView_->reloadData();
}

kit::Value InvitContactVC::itemOf(const services::Person& person) {
  // The parts join with no space, last name first: lastName "Li" and firstName "Lei" give "LiLei".
  // A person with no number gets an empty tel.
  return {{"name", person.lastName + person.firstName},
          {"tel", person.phoneNumbers.empty() ? std::string() : person.phoneNumbers.back()}};
}

void InvitContactVC::shareSMS(const kit::Value& content, const std::string& tel) {
  const auto composer = AppContext::current().smsComposer;
  // With no composer service, or on a device that cannot send text, the no-SMS alert shows
  // instead.
  if (!composer || !composer->canSendText()) {
    FuncPublic::ShowAlertView(noSmsMessage);
    return;
  }
  // The body is the invitation's content text, then 下载地址： and its url.
  const std::string body = FuncPublic::objTostr(objectForKey(content, "content")) + " 下载地址：" +
                           FuncPublic::objTostr(objectForKey(content, "url"));
  const auto self = kit::sharedSelf(this);
  // The screen is the composer's delegate, so messageComposeDidFinish closes the composer whatever
  // the result.
  presentViewController(composer->makeComposer({body, {tel}}, std::weak_ptr<services::MessageComposeDelegate>(self)),
                        true);
}

void InvitContactVC::messageComposeDidFinish(kit::ViewController&, services::MessageComposeResult) {
  dismissViewController(true);
}

const kit::Value& InvitContactVC::itemAt(const kit::IndexPath& indexPath) const {
  // Both levels use at(), so a path outside datalist_ throws std::out_of_range instead of reading
  // past it.
  return datalist_.at(static_cast<std::size_t>(indexPath.section)).at(static_cast<std::size_t>(indexPath.row)).param;
}

int InvitContactVC::numberOfSectionsInTableView(kit::TableView&) { return static_cast<int>(datalist_.size()); }

int InvitContactVC::numberOfRowsInSection(kit::TableView&, int section) {
  return static_cast<int>(datalist_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<kit::TableViewCell> InvitContactVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                          const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<InviteCell>(tableView.dequeueReusableCell(InviteCell::reuseIdentifier));
  cell->show(FuncPublic::objToDic(itemAt(indexPath)));
  return cell;
}

std::vector<std::string> InvitContactVC::sectionIndexTitlesForTableView(kit::TableView&) { return indexArray_; }

double InvitContactVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return rowHeight(); }

double InvitContactVC::heightForHeaderInSection(kit::TableView&, int) { return ContactSectionHeader::height; }

std::shared_ptr<kit::View> InvitContactVC::viewForHeaderInSection(kit::TableView& tableView, int section) {
  return ContactSectionHeader::make(tableView.frame().size.width, indexArray_.at(static_cast<std::size_t>(section)));
}

void InvitContactVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // Sends the content held since viewDidLoad to the tapped person's tel; an empty tel still opens
  // the composer.
  shareSMS(shareDic_, FuncPublic::objTostr(objectForKey(itemAt(indexPath), "tel")));
}
