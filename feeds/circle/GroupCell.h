#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/TableViewCell.h"

namespace kit {
class Button;
class ImageView;
class Label;
class Row;
class Timer;
class View;
class ViewController;
}  // namespace kit
class LikerCommentView;

// One post of the class or school circle: author, time, text, photos or a video still, the
// share, delete, comment and praise bar, and the praise-and-comment block. Feed rows (flag 0)
// show the cached comments; the detail header (flag 1) shows praises only. Praise, delete,
// share, photos and video are handled here; the comment button and the block's actions go to
// the owning screen.
class GroupCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "GroupCell";
  static constexpr int feedRow = 0;
  static constexpr int detailHeader = 1;
  static constexpr const char* deleteQuestion = "确定删除吗？";
  static constexpr const char* videoMissingMessage = "获取视频资源失败";
  static constexpr double praiseBounceDuration = 1;

  explicit GroupCell(std::string identifier = reuseIdentifier);

  void setFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  void setViewController(std::weak_ptr<kit::ViewController> controller) { viewController_ = std::move(controller); }
  void setCommentBlock(std::function<void(kit::Button&)> block) { commentBlock_ = std::move(block); }

  // Fills and lays out the cell for a cached post and its feed row; cellHeight() is then its height.
  void loadDataInfo(const std::shared_ptr<kit::Row>& post, std::size_t ids);
  double cellHeight() const { return cellHeight_; }
  const std::shared_ptr<kit::Row>& mdic() const { return mdic_; }
  std::size_t ids() const { return ids_; }

  const std::shared_ptr<LikerCommentView>& likerCommentView();
  const std::shared_ptr<kit::Button>& commentbtn() const { return commentbtn_; }
  const std::shared_ptr<kit::Button>& praisebtn() const { return praisebtn_; }
  const std::shared_ptr<kit::Button>& deletebtn() const { return deletebtn_; }
  const std::shared_ptr<kit::View>& mediaArea() const { return mediaArea_; }

  void clickUserHead();
  void clickShare();
  void clickComment(kit::Button& button);
  // Bounces the praise sign at once, then asks the server to toggle the praise.
  void clickDianzan();
  void clickDeleteGrow();
  void clickVideo();
  void clickPhotoList(int tile);

 private:
  void buildFixedParts();
  std::shared_ptr<kit::Button> createBut(const std::shared_ptr<kit::View>& container, const std::string& title,
                                         const std::string& image, kit::Rect rect, int tag);
  double layoutPraisesAndComments(double y);
  void deletePost();

  int flag_ = feedRow;
  std::size_t ids_ = 0;
  double cellHeight_ = 0;
  std::shared_ptr<kit::Row> mdic_;
  std::weak_ptr<kit::ViewController> viewController_;
  std::function<void(kit::Button&)> commentBlock_;
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> nameLabel_;
  std::shared_ptr<kit::Label> timeLabel_;
  std::shared_ptr<kit::Label> textLabel_;
  std::shared_ptr<kit::View> mediaArea_;
  std::shared_ptr<kit::View> buttonBar_;
  std::shared_ptr<kit::Button> sharebtn_;
  std::shared_ptr<kit::Button> deletebtn_;
  std::shared_ptr<kit::Button> commentbtn_;
  std::shared_ptr<kit::Button> praisebtn_;
  std::shared_ptr<kit::ImageView> bottomLine_;
  std::shared_ptr<LikerCommentView> likerCommentView_;
  std::shared_ptr<kit::Timer> praiseBounce_;
};
