#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "feeds/FeedPostCell.h"

namespace kit {
class Label;
class MoviePlayerViewController;
class Row;
}  // namespace kit

// One growth record: author, the height and weight line, text, photos or a video still, time,
// delete, praise and comment buttons, and the praise-and-comment block. Feed rows (flag 0) show
// the cached comments; the detail header (flag 1 or 2) shows praises only. Praise, delete, photos
// and video are handled here; the comment button and the block's actions go to the owning screen.
// Praise and delete notify with the record's id, which stays right however the feed has paged.
class GrowCell : public FeedPostCell {
 public:
  static constexpr const char* reuseIdentifier = "GrowCell";
  static constexpr double initialHeight = 80;

  explicit GrowCell(std::string identifier = reuseIdentifier);
  ~GrowCell() override;

  void setCommentBlock(std::function<void()> block) { commentBlock_ = std::move(block); }

  // The record and what its row shows.
  static FeedPost read(const std::shared_ptr<kit::Row>& record);
  // The row's heights with `flag`: the detail header lists no comments.
  static Layout layout(const FeedPost& record, int flag, double width);
  static Layout layout(const FeedPost& record, double width) { return layout(record, feedRow, width); }
  // What the layout reads of the record, its praises and comments told by their book's number.
  static std::size_t revision(const kit::Row& record);

  // Fills and lays out the cell for a cached record and its row; cellHeight() is then its height.
  void loadDataInfo(const std::shared_ptr<kit::Row>& record, std::size_t ids);
  // The same from a record read and measured already.
  void loadDataInfo(const FeedPost& record, std::size_t ids, const Layout& layout);

  const std::shared_ptr<kit::Label>& heightWeightLabel() const { return heightWeightLabel_; }
  const std::shared_ptr<kit::Label>& contentLabel() const { return textLabel_; }

  void clickUserDetail() { openAuthorProfile(); }
  void clickComment();
  void clickDianzan();
  void clickVideo();
  // The player opened last, closed when its playback finishes.
  const std::shared_ptr<kit::MoviePlayerViewController>& moviePlayer() const { return moviePlayer_; }

  // The line under the nickname, empty when the record has neither a height nor a weight.
  static std::string heightWeightText(const kit::Row& record);

 private:
  void deletePost() override;
  void mediaPlayerPlaybackFinished();

  std::function<void()> commentBlock_;
  std::shared_ptr<kit::Label> heightWeightLabel_;
  std::shared_ptr<kit::MoviePlayerViewController> moviePlayer_;
};
