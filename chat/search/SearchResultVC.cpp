#include "chat/search/SearchResultVC.h"

#include <tuple>
#include <utility>

#include "chat/ChatApi.h"
#include "chat/ChatLinks.h"
#include "chat/ChatNotifications.h"
#include "chat/friends/FriendStateButton.h"
#include "chat/search/PhoneSearchHeader.h"
#include "chat/search/SearchResultCell.h"
#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "home/FormKeyboard.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TextField.h"
#include "kit/ui/Toast.h"

SearchResultVC::SearchResultVC() = default;

SearchResultVC::~SearchResultVC() = default;

void SearchResultVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  setTitle("搜索结果");
  hideKeyboardOnTap(view());
  std::tie(mTableView_, headView_) = PhoneSearchHeader::makeTable(kit::sharedSelf(this));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  headView_->searchBar()->setText(keyStr_);
  view()->addSubview(mTableView_);
}

// The text goes into the query escaped, so it can add or change no parameter of the search.
void SearchResultVC::getResultData(const std::string& text) {
  if (headView_) headView_->searchBar()->resignFirstResponder();
  keyStr_ = text;
  PmrRequest::postUrl(ChatApi::search(text), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this)](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        if (!self) return;
                        if (!PmrRequest::isOK(result, self->mTableView_)) {
                          self->showResults({});
                          return;
                        }
                        self->showResults(ChatApi::foundUsers(result->body));
                      });
}

void SearchResultVC::showResults(std::vector<FoundUser> users) {
  datalist_ = std::move(users);
  if (mTableView_) mTableView_->reloadData();
}

void SearchResultVC::clickAddUser(kit::Button& button) {
  const auto index = static_cast<std::size_t>(button.tag() - SearchResultCell::buttonTagBase);
  if (index >= datalist_.size()) return;
  const FoundUser& user = datalist_[index];
  if (user.status == FoundUser::statusNoVerification) {
    addUserResquest("", user, button.tag());
  } else {
    askForRemark(user, button.tag());
  }
}

void SearchResultVC::askForRemark(const FoundUser& user, int tag) {
  auto alert = std::make_shared<kit::AlertView>("", verifyMessage, nullptr, "取消", std::vector<std::string>{"发送"});
  alert->setAlertViewStyle(kit::AlertViewStyle::plainTextInput);
  alert->textFieldAtIndex(0)->setText("我是" + UserData::getNickName());
  alert->setClickedButtonHandler([weak = kit::weakSelf(this), user, tag](kit::AlertView& shown, int buttonIndex) {
    auto self = weak.lock();
    if (!self || buttonIndex == shown.cancelButtonIndex()) return;
    self->addUserResquest(shown.textFieldAtIndex(0)->text(), user, tag);
  });
  alert->show();
}

// Only the reply's state decides: the application shows no login ending here.
void SearchResultVC::addUserResquest(const std::string& remark, const FoundUser& user, int tag) {
  PmrRequest::postUrl(ChatApi::request(user.easemob_username, remark), kit::sharedSelf(this),
                      [weak = kit::weakSelf(this), tag](const TrellHTTPResult& result) {
                        auto self = weak.lock();
                        if (!self) return;
                        // A failed exchange's body still carries the server's words.
                        const kit::Value& reply = replyBody(result);
                        const int state = PmrReply::state(reply);
                        if (state == PmrReply::successState) {
                          kit::Toast::show("发送成功，等待对方验证");
                        } else if (state == ChatApi::alreadyFriendsState || state == ChatApi::becameFriendsState) {
                          self->markAdded(tag);
                          kit::NotificationCenter::defaultCenter().post(ContactListNotification);
                        } else {
                          kit::Toast::show(PmrReply::msg(reply));
                        }
                      });
}

void SearchResultVC::markAdded(int tag) {
  if (!mTableView_) return;
  if (auto button = std::dynamic_pointer_cast<kit::Button>(mTableView_->viewWithTag(tag))) {
    FriendStateButton::showSettled(*button, FriendStateButton::added);
  }
}

int SearchResultVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(datalist_.size()); }

std::shared_ptr<kit::TableViewCell> SearchResultVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                          const kit::IndexPath& indexPath) {
  return std::make_shared<SearchResultCell>(datalist_.at(static_cast<std::size_t>(indexPath.row)),
                                            tableView.frame().size.width, indexPath.row,
                                            kit::bindWeak(kit::sharedSelf(this), &SearchResultVC::clickAddUser));
}

double SearchResultVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) {
  return SearchResultCell::rowHeight;
}

void SearchResultVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const auto& user = datalist_.at(static_cast<std::size_t>(indexPath.row));
  openUserDetail(*this, user.easemob_username, {.flag = user.status});
}

void SearchResultVC::scrollViewWillBeginDecelerating(kit::ScrollView&) {
  headView_->searchBar()->resignFirstResponder();
}

// A blank text empties the list without asking.
void SearchResultVC::searchBarSearchButtonClicked(kit::SearchBar& searchBar) {
  if (FuncPublic::isEmpty(searchBar.text())) {
    showResults({});
    return;
  }
  getResultData(searchBar.text());
}
