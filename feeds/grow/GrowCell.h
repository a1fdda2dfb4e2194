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
class MoviePlayerViewController;
class Row;
class View;
class ViewController;
}  // namespace kit
class LikerCommentView;

// One growth record: author, the height and weight line, text, photos or a video still, time,
// delete, praise and comment buttons, and the praise-and-comment block. Feed rows (flag 0) show
// the cached comments; the detail header (flag 1 or 2) shows praises only. Praise, delete, photos
// and video are handled here; the comment button and the block's actions go to the owning screen.
// Praise and delete notify with the record's id, which stays right however the feed has paged.
class GrowCell : public kit::TableViewCell {
 public:
  static constexpr const char* reuseIdentifier = "GrowCell";
  static constexpr int feedRow = 0;
  static constexpr const char* deleteQuestion = "确定删除吗？";
  static constexpr const char* deletedMessage = "删除成功";
  static constexpr const char* videoMissingMessage = "获取视频资源失败";
  static constexpr double initialHeight = 80;

  explicit GrowCell(std::string identifier = reuseIdentifier);
  ~GrowCell() override;

  void setFlag(int flag) { flag_ = flag; }
  int flag() const { return flag_; }
  // Held weakly: a cell kept by a table must not keep its screen alive.
  void setViewController(std::weak_ptr<kit::ViewController> controller) { viewController_ = std::move(controller); }
  void setCommentBlock(std::function<void()> block) { commentBlock_ = std::move(block); }

  // Fills and lays out the cell for a cached record and its row; cellHeight() is then its height.
  void loadDataInfo(const std::shared_ptr<kit::Row>& record, std::size_t ids);
  double cellHeight() const { return cellHeight_; }
  const std::shared_ptr<kit::Row>& mdic() const { return mdic_; }
  std::size_t ids() const { return ids_; }

  const std::shared_ptr<LikerCommentView>& likerCommentView();
  const std::shared_ptr<kit::Label>& heightWeightLabel() const { return heightWeightLabel_; }
  const std::shared_ptr<kit::Label>& contentLabel() const { return contentLabel_; }
  const std::shared_ptr<kit::Label>& timeLabel() const { return timeLabel_; }
  const std::shared_ptr<kit::View>& mediaArea() const { return mediaArea_; }
  const std::shared_ptr<kit::Button>& deletebtn() const { return deletebtn_; }
  const std::shared_ptr<kit::Button>& praisebtn() const { return praisebtn_; }
  const std::shared_ptr<kit::Button>& commentbtn() const { return commentbtn_; }

  void clickUserDetail();
  void clickComment();
  void clickDianzan();
  void clickDeleteGrow();
  void clickVideo();
  void clickPhotoList(int tile);
  // The player opened last, closed when its playback finishes.
  const std::shared_ptr<kit::MoviePlayerViewController>& moviePlayer() const { return moviePlayer_; }

  // The line under the nickname, empty when the record has neither a height nor a weight.
  static std::string heightWeightText(const kit::Row& record);

 private:
  void buildFixedParts();
  double layoutPraisesAndComments(double y);
  void deleteRecord();
  void mediaPlayerPlaybackFinished();

  int flag_ = feedRow;
  std::size_t ids_ = 0;
  double cellHeight_ = initialHeight;
  std::shared_ptr<kit::Row> mdic_;
  std::weak_ptr<kit::ViewController> viewController_;
  std::function<void()> commentBlock_;
  std::shared_ptr<kit::ImageView> avatar_;
  std::shared_ptr<kit::Label> nameLabel_;
  std::shared_ptr<kit::Label> heightWeightLabel_;
  std::shared_ptr<kit::Label> contentLabel_;
  std::shared_ptr<kit::Label> timeLabel_;
  std::shared_ptr<kit::View> mediaArea_;
  std::shared_ptr<kit::Button> deletebtn_;
  std::shared_ptr<kit::Button> praisebtn_;
  std::shared_ptr<kit::Button> commentbtn_;
  std::shared_ptr<kit::ImageView> bottomLine_;
  std::shared_ptr<LikerCommentView> likerCommentView_;
  std::shared_ptr<kit::MoviePlayerViewController> moviePlayer_;
};
