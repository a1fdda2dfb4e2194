/*
 * Declares the message tab's controller. It is the data source and delegate of its own table and
 * keeps datalist_ in step with the table's rows. The refresh, badge, cleanup and contact-list
 * actions are public, so other code can trigger them.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "chat/conversations/ConversationOrder.h"
#include "core/helpers/PmrNotifications.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
struct Notification;
class Label;
class TableView;
class View;
}  // namespace kit

namespace services {
class Conversation;
class Messaging;
}  // namespace services

// The message tab's root: the messaging client's conversations, newest first, rebuilt from the
// client whenever the list is told to redraw; when told which conversations got new messages, only
// their rows move and redraw.
class MsgListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // The client of the installed application context.
  MsgListVC();
  // Keeps the given client for every conversation lookup and removal.
  explicit MsgListVC(std::shared_ptr<services::Messaging> messaging);
  ~MsgListVC() override;

  void viewDidLoad() override;

  void refMessageList();
  void updateContactNum();
  void removeEmptyConversationsFromDB();
  void clickContactList();

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  // The listed conversations, newest first.
  std::vector<std::shared_ptr<services::Conversation>> datalist() const;
  const std::shared_ptr<kit::Label>& numlab() const { return numlab_; }
  const std::shared_ptr<kit::View>& tipsView() const { return tipsView_; }

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  bool canEditRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void commitEditingStyle(kit::TableView& tableView, kit::TableViewCellEditingStyle style,
                          const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  std::string titleForDeleteConfirmationButtonForRowAtIndexPath(kit::TableView& tableView,
                                                                const kit::IndexPath& indexPath) override;

 private:
  void setupTable();
  void setupTipsView();
  void setupContactButton();
  void messageListChanged(const std::optional<NewMessagesLanded>& landed);
  void showNewMessages(const std::vector<std::string>& conversationIds);
  void showNewMessages(const std::string& conversationId);
  void listCountChanged();

  // May be null; the list then stays empty and no client call is made.
  std::shared_ptr<services::Messaging> messaging_;
  // Made in viewDidLoad and null before it, which refMessageList and showNewMessages check.
  std::shared_ptr<kit::TableView> mTableView_;
  // Holds one entry per table row, in row order; each change to it is followed by the matching row
  // insert, delete or reload.
  ConversationOrder datalist_;
  // The friend-request badge on the contacts button.
  std::shared_ptr<kit::Label> numlab_;
  // Covers the table when datalist_ is empty.
  std::shared_ptr<kit::View> tipsView_;
};
