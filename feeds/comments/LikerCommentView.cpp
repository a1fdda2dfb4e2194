/*
 * A praise-and-comment block drawn as an image view that holds an up arrow and a table that does
 * not scroll. The static height functions measure the same attributed texts the cells draw, at
 * `lineWidth`, so an owner can size the block from its data alone. `totalHeightWithLikers` adds
 * the space above the list. `setLikers` converts the rows into CommentModels, stores the praisers,
 * records the total height and reloads the list; its LikerCommentRows reads `likers_` and
 * `comments_` back as a friend. The list sits `kListTop` below the top and is resized from the
 * current frame on every `setLikers` and `setFrame`.
 */
#include "feeds/comments/LikerCommentView.h"

#include <algorithm>
#include <utility>

#include "feeds/comments/LikerCommentCell.h"
#include "feeds/comments/LikerCommentRows.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"
#include "services/chatkit/EmojiConverter.h"

namespace {

// The band at the top that the 10-high arrow occupies, above the list.
constexpr double kListTop = 10;

kit::Font lineFont() { return kit::Font::system(LikerCommentCell::fontSize); }

double measuredHeight(const kit::AttributedText& text) {
  return kit::RichTextLabel::heightForText(text, lineFont(), LikerCommentView::lineWidth());
}

}  // namespace

LikerCommentView::LikerCommentView(kit::Rect frame) : kit::ImageView(frame) {
  // The arrow's x follows the screen width, not the frame: 131 from the right edge of the screen.
  const auto arrow = std::make_shared<kit::ImageView>(kit::Rect{kit::Device::screenWidth() - 131, 0, 40, 10});
  arrow->setImage(kit::Image::named("arrow_up_g"));
  addSubview(arrow);
  // Only a weak reference is kept; the subview list holds the arrow.
  arrow_ = arrow;

  rows_ = std::make_shared<LikerCommentRows>(*this);
  list_ = std::make_shared<kit::TableView>(
      kit::Rect{0, kListTop, frame.size.width, std::max(0.0, frame.size.height - kListTop)});
  list_->setBackgroundColor(kit::Color::rgb(243, 247, 250));
  list_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  // The list never scrolls, so the owner must make the block totalHeiht() tall for every line to
  // show.
  list_->setScrollEnabled(false);
  list_->setScrollsToTop(false);
  list_->setDataSource(rows_);
  list_->setDelegate(rows_);
  addSubview(list_);
}

double LikerCommentView::lineWidth() {
  // The owners make the widget screen width - 80 wide and a line's label 10 narrower: measuring
  // at the label's own width keeps every measured row tall enough for its drawn text.
  return kit::Device::screenWidth() - 90;
}

kit::AttributedText LikerCommentView::likersStringWithArray(const std::vector<NamedUser>& likers) {
  kit::AttributedText text("  ");
  // If the icon image is missing, the line goes on without it.
  if (const auto icon = kit::Image::named("icon_praise")) text.appendImage(icon, icon->size());
  text.append("  ");
  const std::size_t count = likers.size();
  for (std::size_t index = 0; index < count; ++index) {
    // The index is the link's info, which the praise row's tap handler checks against likers_
    // before use.
    text.appendLink(likers[index].nickname, index, LikerCommentCell::nameColor);
    // Two praisers A and B give "  [icon]  A,B 觉得很赞 !"; with no praisers only the spaces and icon
    // remain.
    text.append(index + 1 == count ? " 觉得很赞 !" : ",");
  }
  return text;
}

double LikerCommentView::headerHeightWithLikers(const std::vector<NamedUser>& likers) {
  // With no praisers the header has no height at all, not just its padding.
  if (likers.empty()) return 0;
  // The 18 pads the measured praise line above and below.
  return measuredHeight(likersStringWithArray(likers)) + 18;
}

double LikerCommentView::rowHeightWithCommentModel(const CommentModel& comment) {
  // Measured with the reply word even without a receiver, so a row never comes out short.
  const std::string content = services::EmojiConverter::codesToEmoji(comment.content);
  return measuredHeight(LikerCommentCell::attrStrWithSender(comment.sender, LikerCommentCell::replyWord,
                                                            comment.receiver, content)) +
         10;
}

double LikerCommentView::totalHeightWithCommentModelArray(const std::vector<CommentModel>& comments) {
  double total = 0;
  for (const auto& comment : comments) total += rowHeightWithCommentModel(comment);
  return total;
}

double LikerCommentView::heightForViewWithLikers(const std::vector<NamedUser>& likers,
                                                 const std::vector<CommentModel>& comments) {
  return headerHeightWithLikers(likers) + totalHeightWithCommentModelArray(comments);
}

std::vector<CommentModel> LikerCommentView::commentModels(const std::vector<std::shared_ptr<kit::Row>>& comments) {
  // The first row's entity decides the kind for the whole list, so every row is read as a circle
  // comment or every row as a growth comment.
  const bool circle = !comments.empty() && comments.front()->entity().name() == "GroupComment";
  std::vector<CommentModel> models;
  models.reserve(comments.size());
  for (const auto& row : comments) {
    models.push_back(circle ? CommentModel::initWithEntity(*row) : CommentModel::initWithGrowEntity(*row));
  }
  return models;
}

double LikerCommentView::totalHeightWithLikers(const std::vector<NamedUser>& likers,
                                               const std::vector<CommentModel>& comments) {
  return heightForViewWithLikers(likers, comments) + kListTop;
}

void LikerCommentView::setLikers(std::vector<NamedUser> likers,
                                 const std::vector<std::shared_ptr<kit::Row>>& comments) {
  // The comments are converted first because the height functions read models, not rows.
  comments_ = commentModels(comments);
  likers_ = std::move(likers);
  // Only recorded here; this object's own frame is left to the owner.
  totalHeiht_ = totalHeightWithLikers(likers_, comments_);
  const kit::Rect bounds = frame();
  // The list takes the current frame's size less the top band, which is 0 if the frame is shorter
  // than 10.
  list_->setFrame({0, kListTop, bounds.size.width, std::max(0.0, bounds.size.height - kListTop)});
  list_->reloadData();
}

void LikerCommentView::setFrame(kit::Rect frame) {
  kit::ImageView::setFrame(frame);
  // list_ is null until the constructor has made it, so a frame set before then is skipped.
  if (list_) list_->setFrame({0, kListTop, frame.size.width, std::max(0.0, frame.size.height - kListTop)});
}

void LikerCommentView::runNameAction(const NamedUser& user) const {
  // Does nothing when no name action has been set.
  if (clickName_) clickName_(user.nickname, user.account_id, user.easemob_username);
}
