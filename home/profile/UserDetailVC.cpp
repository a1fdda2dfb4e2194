/*
 * Shows another user's profile page, or the viewer's own, keyed by the user's messaging name. It
 * has a header with avatar, name and a second line, then rows that depend on whether the user is a
 * parent or staff, and, on the right conditions, buttons to message or delete the user.
 * viewDidLoad builds the header, fills it from the locally cached user, then requests the details;
 * the reply fills profile_ and lays out the rows. The switch and the delete both post to the
 * server and act only through a weak reference, so a closed screen is left alone.
 */
#include "home/profile/UserDetailVC.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chat/AvatarImage.h"
#include "chat/ChatApi.h"
#include "chat/contacts/FriendModel.h"
#include "chat/conversations/PmrChatDetailVC.h"
#include "core/api/PmrRequest.h"
#include "core/api/ReplyHandler.h"
#include "core/context/AppContext.h"
#include "core/helpers/FuncPublic.h"
#include "core/helpers/PmrNotifications.h"
#include "core/records/UserData.h"
#include "core/records/UserModel.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "home/profile/ProfileApi.h"
#include "home/profile/ProfileRows.h"
#include "home/profile/UserDetailRows.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/ScrollView.h"
#include "kit/ui/Switch.h"
#include "kit/ui/Toast.h"
#include "services/Messaging.h"

namespace rows = user_detail_rows;

namespace {

constexpr kit::Color kNameColor = kit::Color::rgb(88, 88, 88);
constexpr kit::Color kSecondLineColor = kit::Color::rgb(160, 160, 160);
// The button index that the delete alert's one non-cancel button arrives with.
constexpr int kDeleteFriendButton = 1;
// Location values start at x 90, giving a long address more room than the half-width values.
constexpr double kLocationValueX = 90;

// These values are compared with the type numbers read from the profile and from the cache.
enum class UserKind { parent = 0, teacher = 1, principal = 2 };

bool isSmallScreen() { return kit::Device::screenWidth() <= 320; }
double headerHeight() { return isSmallScreen() ? 88 : 96; }
double avatarSize() { return isSmallScreen() ? 68 : 76; }
double nameX() { return isSmallScreen() ? 94 : 102; }

// The bundle's button backgrounds are small pictures with rounded ends that must keep their shape.
void setStretchedBackground(kit::Button& button, const char* name) {
  // A missing image leaves the button without a background; the 10-point caps keep the rounded
  // ends unstretched.
  if (const auto image = kit::Image::named(name)) button.setBackgroundImage(image->stretchable(10, 10));
}

std::string titleFor(const std::optional<UserModel>& user) {
  // The viewer's own profile gets its title before any type check.
  if (user && user->easemob_username() == UserData::getEaseUser()) return "我的资料";
  // With no cached user the type reads as 0; atoi also gives 0 for non-numeric text, so both get
  // the parent title.
  const int type = user ? std::atoi(user->type().c_str()) : 0;
  if (type == static_cast<int>(UserKind::parent)) return "家长资料";
  // Any type other than 0 and 2 gets the teacher title.
  return type == static_cast<int>(UserKind::principal) ? "园长资料" : "老师资料";
}

}  // namespace

// Takes the messaging service from the app context; the other constructor lets a caller pass its
// own.
UserDetailVC::UserDetailVC() : UserDetailVC(AppContext::current().systemMessages) {}

UserDetailVC::UserDetailVC(std::shared_ptr<services::Messaging> messaging) : messaging_(std::move(messaging)) {}

UserDetailVC::~UserDetailVC() = default;

void UserDetailVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // This must run before showLocalUser, which writes into the labels built here.
  addContentView();
  showLocalUser();
  getUserDetail();
}

void UserDetailVC::addContentView() {
  const double width = kit::Device::screenWidth();
  view()->setBackgroundColor(profile_rows::background);
  // The scroll view leaves 64 points for the bar above.
  mScrollView_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, kit::Device::screenHeight() - 64});
  view()->addSubview(mScrollView_);

  const double header = headerHeight();
  auto headerView = std::make_shared<kit::View>(kit::Rect{0, 0, width, header});
  headerView->setBackgroundColor(kit::Color::whiteColor());
  mScrollView_->addSubview(headerView);

  const kit::Rect avatarFrame{15, 10, avatarSize(), avatarSize()};
  headImage_ = FuncPublic::createImageView(headerView, "u_head", avatarFrame);
  headImage_->setCornerRadius(5);
  headImage_->setClipsToBounds(true);
  // An invisible button with the avatar's frame sits over it and opens the large photo.
  FuncPublic::createButton(headerView, "", "", FuncPublic::ButtonKind::backgroundImage, avatarFrame,
                           kit::sharedSelf(this), &UserDetailVC::clickBigPhoto, 0, std::nullopt, 0);

  const double x = nameX();
  nicknamelab_ = FuncPublic::createLabel(headerView, "", {x, 10, width - header - 20, 40}, 15, false,
                                         kit::TextAlignment::left, 1, 0, kNameColor);
  joblab_ = FuncPublic::createLabel(headerView, "", {x, isSmallScreen() ? 52.0 : 56.0, width - header, 20}, 15, false,
                                    kit::TextAlignment::left, 1, 0, kSecondLineColor);
  // Without a group nickname the two lines stay where they are; with one, they move up to make
  // room for a third line at y 65.
  if (groupNickName_.empty()) return;
  nicknamelab_->setFrame({x, 15, width - header - 20, 20});
  joblab_->setFrame({x, 40, width - header, 20});
  FuncPublic::createLabel(headerView, "群昵称：" + groupNickName_, {x, 65, width - header, 20}, 15, false,
                          kit::TextAlignment::left, 1, 0, kSecondLineColor);
}

void UserDetailVC::showLocalUser() {
  // This can be empty when the user is not cached; every read then falls back to empty text.
  const auto user = UserModel::findWithEaseName(easeUser_);
  setTitle(titleFor(user));
  nicknamelab_->setText(user ? user->nickname() : "");
  // The placeholder avatar is picked by sex.
  showAvatar(*headImage_, user ? user->headerpic() : "", FuncPublic::setUhead(user ? user->sex() : ""));
  if (user && std::atoi(user->type().c_str()) == static_cast<int>(UserKind::principal)) {
    auto frame = nicknamelab_->frame();
    frame.size.height = avatarSize();
    nicknamelab_->setFrame(frame);
  }
}

void UserDetailVC::getUserDetail() {
  // The reply comes back through userDetailArrived.
  PmrRequest::postUrl(ChatApi::friendDetail(easeUser_), kit::sharedSelf(this),
                      replyHandler(this, &UserDetailVC::userDetailArrived));
}

void UserDetailVC::userDetailArrived(const TrellHTTPResult& result) {
  if (!PmrRequest::isOK(result, nullptr)) return;  // the cached header stays
  // Reading the reply saves the user to the cache before showUserInfo calls showLocalUser to read
  // the cache again.
  profile_ = ProfileApi::userProfile(result->body);
  showUserInfo();
}

void UserDetailVC::showUserInfo() {
  showLocalUser();
  // flag_ is set before the rows are built, because parentView and showActionButton both branch on
  // it.
  flag_ = profile_.flag;
  const int type = profile_.type;
  // Any type other than parent, including principal and unknown numbers, gets the staff rows.
  if (type != static_cast<int>(UserKind::parent)) {
    teacherView();
  } else {
    parentView();
  }
  const std::string& kidName = profile_.kid_name;
  const std::string& relation = profile_.relation;
  // Only teachers get a job line. Parents and principals get "kid 的 relation" when both parts are
  // present, and empty text otherwise.
  if (type == static_cast<int>(UserKind::teacher)) {
    joblab_->setText("职务：" + profile_.job);
  } else {
    joblab_->setText(!FuncPublic::isEmpty(kidName) && !FuncPublic::isEmpty(relation) ? kidName + " 的 " + relation
                                                                                     : "");
  }
  const std::string& kidGroup = profile_.kid_group;
  // The switch exists only on another parent's page. kid_group "0" turns it on and "1" turns it
  // off; any other value leaves it as it is.
  if (lookSwitch_ && (kidGroup == "0" || kidGroup == "1")) lookSwitch_->setOn(kidGroup == "0");
  showActionButton();
}

void UserDetailVC::teacherView() {
  const double width = kit::Device::screenWidth();
  double y = rows::firstRowY();
  rows::itemTitleView(mScrollView_, y, "幼儿园");
  rows::valueLabel(mScrollView_, y, width / 2, profile_.kindergarten_name);
  y += rows::rowStep();
  rows::itemTitleView(mScrollView_, y, "所在位置");
  rows::valueLabel(mScrollView_, y, kLocationValueX, profile_.contact_address);
  // The staff content ends a group step plus 10 points below the last row.
  mScrollView_->setContentSize({width, y + rows::groupStep() + 10});
}

void UserDetailVC::parentView() {
  const double width = kit::Device::screenWidth();
  // On a 375-wide screen the rows fall at 106 and 155, then 213 after the group gap, then 262.
  double y = rows::firstRowY();
  rows::itemTitleView(mScrollView_, y, "宝宝");
  rows::valueLabel(mScrollView_, y, width / 2, profile_.kid_name);
  y += rows::rowStep();
  rows::itemTitleView(mScrollView_, y, "与孩子的关系");
  rows::valueLabel(mScrollView_, y, width / 2, profile_.relation);
  y += rows::groupStep();
  rows::itemTitleView(mScrollView_, y, "所在位置");
  rows::valueLabel(mScrollView_, y, kLocationValueX, profile_.contact_address);
  y += rows::rowStep();
  if (!isOwnProfile()) {
    rows::itemTitleView(mScrollView_, y, "不让他看我小孩的成长圈");
    // The 51×31 switch sits 15 points from the right edge and is centred in the row: (48−31)/2 ≈
    // 8, or (44−31)/2 ≈ 6.
    lookSwitch_ = std::make_shared<kit::Switch>(kit::Rect{width - 15 - 51, y + (isSmallScreen() ? 6 : 8), 51, 31});
    lookSwitch_->addTarget(kit::sharedSelf(this), &UserDetailVC::switchPushAction, kit::ControlEvent::valueChanged);
    mScrollView_->addSubview(lookSwitch_);
    y += rows::groupStep();
  }
  // The album row appears only when flag_ is 1.
  if (flag_ == 1) {
    rows::itemTitleView(mScrollView_, y, "宝贝相册");
    // The arrow is centred in the row: (48−9)/2 ≈ 19, or (44−9)/2 ≈ 17.
    FuncPublic::createImageView(mScrollView_, "arrow_right",
                                {width - 15 - 7, y + (isSmallScreen() ? 17.0 : 19.0), 7, 9});
    // An invisible full-row button opens the album.
    FuncPublic::createButton(mScrollView_, "", "", FuncPublic::ButtonKind::backgroundImage,
                             {0, y, width, rows::rowHeight()}, kit::sharedSelf(this), &UserDetailVC::clickAlbum, 0,
                             std::nullopt, 0);
    y += rows::groupStep();
  }
  mScrollView_->setContentSize({width, y + 10});
}

void UserDetailVC::showActionButton() {
  // There are no buttons on the viewer's own page, or unless flag_ is 1.
  if (isOwnProfile() || flag_ != 1) return;
  const double width = kit::Device::screenWidth();
  // The buttons are placed by their distance from the scroll view's bottom, not after the rows, so
  // they sit in the same place whatever rows were laid out.
  const double y = mScrollView_->frame().size.height - actionButtonsFromBottom;
  auto send = FuncPublic::createButton(mScrollView_, "发消息", "", FuncPublic::ButtonKind::backgroundImage,
                                       {15, y, width - 30, 44}, kit::sharedSelf(this), &UserDetailVC::clickAction, 0,
                                       kit::Color::whiteColor(), 13);
  setStretchedBackground(*send, "tx_red_btn");
  // The delete button sits 54 points below the send button: 44 for the button plus a 10-point gap.
  auto remove = FuncPublic::createButton(mScrollView_, "删除", "", FuncPublic::ButtonKind::backgroundImage,
                                         {15, y + 54, width - 30, 44}, kit::sharedSelf(this),
                                         &UserDetailVC::clickDeleteFriend, 0, kNameColor, 13);
  setStretchedBackground(*remove, "input_bg");
}

// A refusal puts the switch back where it was; the server's message has shown already.
void UserDetailVC::switchPushAction() {
  auto weak = kit::weakSelf(this);
  // Sends the switch's new state, with hide true when it is switched on.
  PmrRequest::postUrl(ProfileApi::lookGrow(profile_.id, lookSwitch_->isOn()), nullptr,
                      [weak](const TrellHTTPResult& result) {
                        auto screen = weak.lock();
                        if (!screen) return;
                        if (PmrRequest::isOK(result, nullptr)) {
                          kit::Toast::show("设置成功");
                        } else {
                          screen->lookSwitch_->setOn(!screen->lookSwitch_->isOn());
                        }
                      });
}

void UserDetailVC::clickAlbum() {
  auto album = std::make_shared<GrowAlbumVC>();
  // The album is opened for the id from the reply.
  album->setIds(profile_.id);
  if (auto navigation = navigationController()) navigation->pushViewController(std::move(album), true);
}

void UserDetailVC::clickBigPhoto() {
  const std::string& headerpic = profile_.headerpic;
  // With no header picture, or no URL made from it, the browser shows the placeholder image for
  // the user's sex.
  const auto url = FuncPublic::isEmpty(headerpic) ? std::nullopt : FuncPublic::fileUrl(headerpic);
  std::vector<kit::BrowserPhoto> photos;
  photos.push_back(url ? kit::BrowserPhoto::fromUrl(*url)
                       : kit::BrowserPhoto::fromImage(kit::Image::named(FuncPublic::setUhead(profile_.sex))));
  presentViewController(std::make_shared<kit::PhotoBrowser>(std::move(photos), 0), true);
}

void UserDetailVC::clickAction() {
  auto navigation = navigationController();
  if (!navigation) return;
  if (from_ == 1) {
    navigation->popViewController(true);  // the chat is right below
    return;
  }
  // Otherwise a new one-to-one chat with this user opens, titled with the reply's nickname.
  auto chat = std::make_shared<PmrChatDetailVC>(messaging_, easeUser_, services::ChatType::single);
  chat->setTitle(profile_.nickname);
  navigation->pushViewController(std::move(chat), true);
}

void UserDetailVC::clickDeleteFriend() {
  // This screen is the alert's delegate, so the choice arrives in alertViewClickedButtonAtIndex.
  auto alert = std::make_shared<kit::AlertView>("", "是否删除联系人？", kit::sharedSelf(this), "取消",
                                                std::vector<std::string>{"删除"});
  alert->setTag(deleteAlertTag);
  alert->show();
}

void UserDetailVC::alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) {
  // The tag check keeps any other alert that uses this delegate from triggering a delete.
  if (alertView.tag() == deleteAlertTag && buttonIndex == kDeleteFriendButton) deleteFriend();
}

// A refusal has shown its message and leaves the friend, the chat and the screen as they were.
void UserDetailVC::deleteFriend() {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(ChatApi::friendDelete(easeUser_), kit::sharedSelf(this), [weak](const TrellHTTPResult& result) {
    auto screen = weak.lock();
    if (!screen || !PmrRequest::isOK(result, nullptr)) return;
    // The local cleanup removes the friend record and then the conversations; the notification is
    // posted last, so listeners find both already gone.
    FriendModel::deleteByEase(screen->easeUser_);
    if (screen->messaging_) screen->messaging_->removeConversations({screen->easeUser_}, true);
    kit::NotificationCenter::defaultCenter().post(MessageListNotification, std::nullopt);
    screen->leaveAfterDelete();
  });
}

// The chat with a friend who is gone is no place to return to.
void UserDetailVC::leaveAfterDelete() {
  auto navigation = navigationController();
  if (!navigation) return;
  const auto& stack = navigation->viewControllers();
  // Needs at least three screens, with this one on top and a chat directly below it; for example,
  // [root, chat, this] pops to the root.
  const bool openedFromChat = stack.size() > 2 && stack.back().get() == this &&
                              std::dynamic_pointer_cast<PmrChatDetailVC>(stack[stack.size() - 2]) != nullptr;
  if (openedFromChat) {
    // The jump to the root happens without animation.
    navigation->popToRootViewController(false);
  } else {
    navigation->popViewController(true);
  }
}

// The comparison is with the logged-in user's messaging name.
bool UserDetailVC::isOwnProfile() const { return easeUser_ == UserData::getEaseUser(); }
