#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "core/api/RequestOwner.h"
#include "kit/data/Row.h"
#include "kit/foundation/NotificationOf.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/TableViewCell.h"
#include "widgets/RowLayoutCache.h"

namespace kit {
class Button;
class EntityDescription;
class ImageView;
class Label;
class MoviePlayerViewController;
class View;
class ViewController;
}  // namespace kit
class LikerCommentView;
class RowRevision;

// A feed post's record with the praises and comments stored for it: what its row shows, read once
// for both measuring the row and filling its cell.
struct FeedPost {
  std::shared_ptr<kit::Row> record;
  std::vector<std::shared_ptr<kit::Row>> praises;
  std::vector<std::shared_ptr<kit::Row>> comments;
};

// What the circle's post cell and the growth record cell have alike: the author's avatar, name and
// time, the wrapping text, the media area, the delete, comment and praise buttons, the line under
// the row and the praise-and-comment block, built once and filled from each record; the heights
// of a row measured from its record alone; and what the avatar, photos, video and delete do.
class FeedPostCell : public kit::TableViewCell {
 public:
  static constexpr int feedRow = 0;
  static constexpr const char* deleteQuestion = "确定删除吗？";
  static constexpr const char* deletedMessage = "删除成功";
  static constexpr const char* videoMissingMessage = "获取视频资源失败";

  // The heights a row's parts take, measured from its record without views.
  struct Layout {
    double textHeight = 0;
    double mediaHeight = 0;
    // The praise-and-comment block's, 0 when the row has neither.
    double linkedHeight = 0;
    double height = 0;
  };

  void setFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  // Held weakly: a cell kept by a table must not keep its screen alive.
  void setViewController(std::weak_ptr<kit::ViewController> controller) { viewController_ = std::move(controller); }

  double cellHeight() const { return cellHeight_; }
  const std::shared_ptr<kit::Row>& mdic() const { return mdic_; }
  std::size_t ids() const { return ids_; }

  const std::shared_ptr<LikerCommentView>& likerCommentView();
  const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<kit::View>& mediaArea() const { return mediaArea_; }
  const std::shared_ptr<kit::Button>& deletebtn() const { return deletebtn_; }
  const std::shared_ptr<kit::Button>& praisebtn() const { return praisebtn_; }
  const std::shared_ptr<kit::Button>& commentbtn() const { return commentbtn_; }

  // Asks before deleting the post.
  void clickDeleteGrow();
  void clickPhotoList(int tile);

 protected:
  // What a deletion the person confirmed asks of the service and does once it is done.
  struct Deletion {
    PmrApi::Call call;
    RequestOwner progressOwner;
    std::function<void()> forgetLocally;
    kit::NotificationOf<std::int64_t> deleted;
  };

  explicit FeedPostCell(std::string identifier);

  // The rows of `entity` whose `key` names the post `postId`, oldest first.
  static std::vector<std::shared_ptr<kit::Row>> linkedRows(const kit::EntityDescription& entity, const std::string& key,
                                                           const std::string& postId);
  // The part of a row's revision its media and its praise-and-comment block read, from the
  // record and the number its book gives for the writes of its praises and comments.
  static RowRevision linkedRevision(const kit::Row& record, std::uint64_t linkedWrites);
  // The height of the wrapping text of the system font at `size` for `width`.
  static double textHeight(const std::string& text, double size, double width);
  // The block's height showing the post's praises and `comments`, 0 when both are empty.
  static double linkedHeight(const FeedPost& post, const std::vector<std::shared_ptr<kit::Row>>& comments);

  void addAvatar(kit::Rect frame);
  void addBottomLine();
  // Shows the block at `frame`'s origin and width, or hides it when `height` is 0.
  void showLinked(const FeedPost& post, const std::vector<std::shared_ptr<kit::Row>>& comments, kit::Rect frame);
  // Takes the row's record and height, placing the line under the row.
  void finishRow(const FeedPost& post, std::size_t ids, double height);

  void openAuthorProfile();
  void requestDeletion(Deletion deletion);
  // A player of the post's video, or nullptr (after telling the person) when the post has none.
  std::shared_ptr<kit::MoviePlayerViewController> videoPlayer() const;

  virtual void deletePost() = 0;

  int flag_ = feedRow;
  std::size_t ids_ = 0;
  double cellHeight_ = 0;
  std::shared_ptr<kit::Row> mdic_;
  std::weak_ptr<kit::ViewController> viewController_;
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> nameLabel_;
  std::shared_ptr<kit::Label> timeLabel_;
  std::shared_ptr<kit::Label> textLabel_;
  std::shared_ptr<kit::View> mediaArea_;
  std::shared_ptr<kit::Button> deletebtn_;
  std::shared_ptr<kit::Button> commentbtn_;
  std::shared_ptr<kit::Button> praisebtn_;
  std::shared_ptr<kit::ImageView> bottomLine_;

 private:
  std::shared_ptr<LikerCommentView> likerCommentView_;
};

// A feed's rows of `Cell` posts, each laid out once while its record, praises, comments and the
// width stay. Whether they stay is told from the record and its book's number for its praises and
// comments, so a row laid out already reads no list.
template <class Cell>
class FeedRowLayouts {
 public:
  // The reference lasts until the next call.
  const FeedPostCell::Layout& of(const std::shared_ptr<kit::Row>& record, double width) {
    return cache_.layout(record->text("id"), Cell::revision(*record), width,
                         [&] { return Cell::layout(Cell::read(record), width); });
  }
  // The same for a post read already.
  const FeedPostCell::Layout& of(const FeedPost& post, double width) {
    return cache_.layout(post.record->text("id"), Cell::revision(*post.record), width,
                         [&] { return Cell::layout(post, width); });
  }

 private:
  RowLayoutCache<FeedPostCell::Layout> cache_;
};
