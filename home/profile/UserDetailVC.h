#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "core/http/TrellHTTPResult.h"
#include "home/profile/UserProfile.h"
#include "kit/ui/AlertView.h"

namespace kit {
class ImageView;
class Label;
class ScrollView;
class Switch;
}  // namespace kit

namespace services {
class Messaging;
}

// The profile of any user, the logged-in one included, keyed by messaging user name: the cached
// header at once, then the rows of the user's type from the server; for a parent the switch that
// keeps one's child's growth records from them and the way to their child's album; for a friend
// "发消息" and "删除".
class UserDetailVC : public BaseViewController, public kit::AlertViewDelegate {
 public:
  static constexpr int deleteAlertTag = 1;
  // "发消息" stands this far above the page's bottom edge, "删除" 54 points lower.
  static constexpr double actionButtonsFromBottom = 118;

  // On the application's messaging client.
  UserDetailVC();
  explicit UserDetailVC(std::shared_ptr<services::Messaging> messaging);
  ~UserDetailVC() override;

  void setEaseUser(std::string easeUser) { easeUser_ = std::move(easeUser); }
  // The user's name in the chat group the profile was opened from; shown when not empty.
  void setGroupNickName(std::string groupNickName) { groupNickName_ = std::move(groupNickName); }
  // 1: opened from that user's own chat, so "发消息" only goes back.
  void setFrom(int from) { from_ = from; }
  // 1: a friend. The detail reply's own "flag" replaces it before anything reads it.
  void setFlag(int flag) { flag_ = flag; }

  const std::string& easeUser() const { return easeUser_; }
  int from() const { return from_; }
  int flag() const { return flag_; }
  const UserProfile& profile() const { return profile_; }
  const std::shared_ptr<kit::ScrollView>& mScrollView() const { return mScrollView_; }
  const std::shared_ptr<kit::Switch>& lookSwitch() const { return lookSwitch_; }

  void viewDidLoad() override;

  void switchPushAction();
  void clickAlbum();
  void clickBigPhoto();
  void clickAction();
  void clickDeleteFriend();

  void alertViewClickedButtonAtIndex(kit::AlertView& alertView, int buttonIndex) override;

 private:
  void addContentView();
  void showLocalUser();
  void getUserDetail();
  void userDetailArrived(const TrellHTTPResult& result);
  void showUserInfo();
  void teacherView();
  void parentView();
  void showActionButton();
  void deleteFriend();
  void leaveAfterDelete();
  bool isOwnProfile() const;

  std::shared_ptr<services::Messaging> messaging_;
  std::string easeUser_;
  std::string groupNickName_;
  int from_ = 0;
  int flag_ = 0;
  UserProfile profile_;  // empty until the reply

  std::shared_ptr<kit::ScrollView> mScrollView_;
  std::shared_ptr<kit::ImageView> headImage_;
  std::shared_ptr<kit::Label> nicknamelab_;
  std::shared_ptr<kit::Label> joblab_;
  std::shared_ptr<kit::Switch> lookSwitch_;
};
