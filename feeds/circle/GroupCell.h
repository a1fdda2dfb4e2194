#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "feeds/FeedPostCell.h"

namespace kit {
class Button;
class Row;
class Timer;
class View;
}  // namespace kit

// One post of the class or school circle: author, time, text, photos or a video still, the
// share, delete, comment and praise bar, and the praise-and-comment block. Feed rows (flag 0)
// show the cached comments; the detail header (flag 1) shows praises only. Praise, delete,
// share, photos and video are handled here; the comment button and the block's actions go to
// the owning screen.
class GroupCell : public FeedPostCell {
 public:
  static constexpr const char* reuseIdentifier = "GroupCell";
  static constexpr int detailHeader = 1;
  static constexpr double praiseBounceDuration = 1;

  explicit GroupCell(std::string identifier = reuseIdentifier);

  void setCommentBlock(std::function<void(kit::Button&)> block) { commentBlock_ = std::move(block); }

  // The post and what its row shows with `flag`: the detail header lists no comments.
  static FeedPost read(const std::shared_ptr<kit::Row>& post, int flag = feedRow);
  static Layout layout(const FeedPost& post, double width);
  // What the layout reads of the post, its praises and comments told by their book's number.
  static std::size_t revision(const kit::Row& post);

  // Fills and lays out the cell for a cached post and its feed row; cellHeight() is then its height.
  void loadDataInfo(const std::shared_ptr<kit::Row>& post, std::size_t ids);
  // The same from a post read and measured already.
  void loadDataInfo(const FeedPost& post, std::size_t ids, const Layout& layout);

  void clickUserHead() { openAuthorProfile(); }
  void clickShare();
  void clickComment(kit::Button& button);
  // Bounces the praise sign at once, then asks the server to toggle the praise.
  void clickDianzan();
  void clickVideo();

 private:
  std::shared_ptr<kit::Button> createBut(const std::shared_ptr<kit::View>& container, const std::string& title,
                                         const std::string& image, kit::Rect rect, int tag);
  void deletePost() override;

  std::function<void(kit::Button&)> commentBlock_;
  std::shared_ptr<kit::View> buttonBar_;
  std::shared_ptr<kit::Button> sharebtn_;
  std::shared_ptr<kit::Timer> praiseBounce_;
};
