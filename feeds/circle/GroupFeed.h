#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/http/TrellHTTPResult.h"
#include "feeds/FeedPostCell.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/comments/CommentModel.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class Button;
class Row;
class TableView;
class ViewController;
}  // namespace kit

// One circle of the circle home ("class" or "school"): its table of posts, the cached posts at
// once, then the server's pages by the id cursor, each merged into the cache.
class GroupFeed : public kit::TableViewDataSource,
                  public kit::TableViewDelegate,
                  public std::enable_shared_from_this<GroupFeed> {
 public:
  // What the rows hand to the screen.
  struct Actions {
    std::function<void(const std::shared_ptr<kit::Row>& post)> commentOnPost;
    std::function<void(const CommentModel& comment)> commentTapped;
    std::function<void(const std::string& easeName)> nameTapped;
    std::function<void(const std::shared_ptr<kit::Row>& post, std::size_t row)> postTapped;
    std::function<void()> scrolled;
  };

  static constexpr std::size_t cachedRowsShown = 10;

  GroupFeed(std::string categ, std::weak_ptr<kit::ViewController> screen, Actions actions);

  // The feed's table, with its header holding `placeholderImage` and the banner of `adverts`.
  void buildTable(kit::Rect frame, const std::string& placeholderImage, const kit::Value& adverts);
  const std::shared_ptr<kit::TableView>& tableView() const { return tableView_; }
  const std::string& categ() const { return categ_; }
  const std::vector<std::shared_ptr<kit::Row>>& list() const { return list_; }
  std::int64_t nextID() const { return nextID_; }
  int pageIndex() const { return pageIndex_; }

  void showCache();
  // Asks for the newest page when nothing has been paged yet.
  void refreshIfOnFirstPage();
  void refresh();
  void loadMore();
  // The row of a post, if the feed shows it: reloaded, or removed.
  void reloadPost(std::int64_t postId);
  void removePost(std::int64_t postId);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void scrollViewWillBeginDragging(kit::ScrollView& scrollView) override;
  void scrollViewWillBeginDecelerating(kit::ScrollView& scrollView) override;

 private:
  void requestPage();
  void applyPage(const TrellHTTPResult& result);
  std::optional<std::size_t> rowOf(std::int64_t postId) const;

  std::string categ_;
  std::weak_ptr<kit::ViewController> screen_;
  Actions actions_;
  std::shared_ptr<kit::TableView> tableView_;
  std::vector<std::shared_ptr<kit::Row>> list_;
  FeedRowLayouts<GroupCell> rowLayouts_;
  std::int64_t nextID_ = 0;
  int pageIndex_ = 0;
};
