#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "home/notices/PushMessage.h"
#include "home/notices/PushRow.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"
#include "widgets/RowLayoutCache.h"

namespace services {
class Conversation;
class Messaging;
}  // namespace services

namespace kit {
class TableView;
}

// The messages of one reserved channel ("admin", "kindergarten" or "user") from the messaging
// client's store, newest first, ten more at each load more; opening it marks them read.
class PushListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  // Opens the screen a tapped message names, by its code and resource, in place of the router.
  using OpenHandler = std::function<void(int code, const std::string& res)>;

  static constexpr std::size_t kPageCount = 10;

  // The client holding the system messages; the application's own when not given.
  explicit PushListVC(std::shared_ptr<services::Messaging> messaging = nullptr);

  const std::string& chatter() const { return chatter_; }
  void setChatter(std::string chatter) { chatter_ = std::move(chatter); }
  void setOnOpen(OpenHandler onOpen) { onOpen_ = std::move(onOpen); }

  void viewDidLoad() override;

  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }
  const std::vector<PushMessage>& datalist() const { return datalist_; }
  // The footer's load more.
  void nextDatalist();

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void addSubviews();
  void loadMessageList();
  const PushRow::Layout& rowLayout(const PushMessage& push);

  std::shared_ptr<services::Messaging> messaging_;
  std::string chatter_;
  OpenHandler onOpen_;
  std::shared_ptr<services::Conversation> conversation_;
  std::vector<PushMessage> datalist_;
  std::string nextMsgid_;  // empty: the newest page
  std::shared_ptr<kit::TableView> mTableView_;
  RowLayoutCache<PushRow::Layout> rowLayouts_;
};
