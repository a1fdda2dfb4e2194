#include "feeds/circle/GroupCell.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/ShareInfo.h"
#include "core/records/UserData.h"
#include "feeds/FeedCellParts.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/circle/GroupCellMedia.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/LikerCommentView.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Timer.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/KeyframeAnimation.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/ViewController.h"
#include "widgets/RowRevision.h"

namespace {

constexpr kit::Color kPostGrey = kit::Color::rgb(160, 160, 160);
constexpr double kBarHeight = 30;
constexpr double kPostTextTop = 37;
constexpr double kPostFontSize = 15;
constexpr const char* kPostKey = "group_id";

double postScreenWidth() { return kit::Device::screenWidth(); }

}  // namespace

GroupCell::GroupCell(std::string identifier) : FeedPostCell(std::move(identifier)) {
  const double width = postScreenWidth();
  const auto& content = contentView();
  addAvatar({10, 12, 40, 40});

  nameLabel_ = feed_cell::makeLabel(content, {60, 12, width - 180, 20}, kPostFontSize, kit::Color::rgb(0, 0, 0));
  timeLabel_ = feed_cell::makeLabel(content, {60, 12, 120, 20}, 11, kPostGrey);
  textLabel_ =
      feed_cell::makeLabel(content, {60, kPostTextTop, width - 80, 0}, kPostFontSize, kit::Color::rgb(88, 88, 88));
  textLabel_->setNumberOfLines(0);
  textLabel_->setLineBreakMode(kit::LineBreakMode::wordWrap);

  mediaArea_ = std::make_shared<kit::View>();
  content->addSubview(mediaArea_);

  buttonBar_ = std::make_shared<kit::View>(kit::Rect{60, 0, width - 80, kBarHeight});
  content->addSubview(buttonBar_);
  const double barWidth = width - 80;
  sharebtn_ = createBut(buttonBar_, "分享", "icon_share", {0, 5, 40, 20}, 1);
  sharebtn_->addTarget([this](kit::Control&) { clickShare(); }, kit::ControlEvent::touchUpInside, this);
  deletebtn_ = createBut(buttonBar_, "删除", "", {50, 5, 40, 20}, 2);
  deletebtn_->setTitleColor(feed_cell::deleteTitleColor);
  deletebtn_->setHidden(true);
  deletebtn_->addTarget([this](kit::Control&) { clickDeleteGrow(); }, kit::ControlEvent::touchUpInside, this);
  commentbtn_ = createBut(buttonBar_, "", "icon_comment_gray", {barWidth - 80, 5, 40, 20}, 3);
  commentbtn_->addTarget([this](kit::Control& sender) { clickComment(static_cast<kit::Button&>(sender)); },
                         kit::ControlEvent::touchUpInside, this);
  praisebtn_ = createBut(buttonBar_, "", "icon_praise_gray", {barWidth - 40, 5, 40, 20}, 4);
  praisebtn_->addTarget([this](kit::Control&) { clickDianzan(); }, kit::ControlEvent::touchUpInside, this);

  addBottomLine();
}

std::shared_ptr<kit::Button> GroupCell::createBut(const std::shared_ptr<kit::View>& container, const std::string& title,
                                                  const std::string& image, kit::Rect rect, int tag) {
  auto button = std::make_shared<kit::Button>(rect);
  button->setTitle(title);
  button->setFont(kit::Font::system(11));
  button->setTitleColor(kPostGrey);
  if (!image.empty()) button->setImage(kit::Image::named(image));
  button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  button->setTitleEdgeInsets({0, 3, 0, 0});
  button->setTag(tag);
  container->addSubview(button);
  return button;
}

FeedPost GroupCell::read(const std::shared_ptr<kit::Row>& post, int flag) {
  const std::string postId = post->text("id");
  return {.record = post,
          .praises = linkedRows(GroupPraise::entity(), kPostKey, postId),
          .comments = flag == feedRow ? linkedRows(GroupComment::entity(), kPostKey, postId)
                                      : std::vector<std::shared_ptr<kit::Row>>{}};
}

GroupCell::Layout GroupCell::layout(const FeedPost& post, double width) {
  Layout layout;
  layout.textHeight = textHeight(post.record->text("content"), kPostFontSize, width - 80);
  layout.mediaHeight = GroupCellMedia::height(post.record->value("piclist"), width);
  layout.linkedHeight = linkedHeight(post, post.comments);
  layout.height = kPostTextTop + layout.textHeight + 10 + layout.mediaHeight + kBarHeight;
  if (layout.linkedHeight > 0) layout.height += layout.linkedHeight + 15;
  return layout;
}

std::size_t GroupCell::revision(const kit::Row& post) {
  return linkedRevision(post, GroupModel::linkedRevision(post.text("id"))).add(post.text("content")).value();
}

void GroupCell::loadDataInfo(const std::shared_ptr<kit::Row>& post, std::size_t ids) {
  const FeedPost read = GroupCell::read(post, flag_);
  loadDataInfo(read, ids, layout(read, postScreenWidth()));
}

void GroupCell::loadDataInfo(const FeedPost& read, std::size_t ids, const Layout& layout) {
  const kit::Row& post = *read.record;
  const double width = postScreenWidth();
  feed_cell::loadImage(*avatar_, post.text("headpic"), "u_head");

  nameLabel_->setText(post.text("nickname"));
  const double fitted = nameLabel_->sizeThatFits({1e6, 20}).width + 5;
  const double gap = std::min(fitted, nameLabel_->frame().size.width + 5);
  timeLabel_->setText(FuncPublic::prettyDate(post.text("add_time")));
  timeLabel_->setFrame({60 + gap, 12, 120, 20});

  commentbtn_->setUserInteractionEnabled(flag_ == feedRow);
  praisebtn_->setImage(kit::Image::named(post.integer("isPraise") == 1 ? "icon_praise" : "icon_praise_gray"));

  textLabel_->setText(post.text("content"));
  textLabel_->setFrame({60, kPostTextTop, width - 80, layout.textHeight});
  double y = kPostTextTop + layout.textHeight + 10;

  deletebtn_->setHidden(!(post.text("ease_name") == UserData::getEaseUser() && post.integer("source") == 2));

  mediaArea_->setFrame({0, y, width, 0});
  GroupCellMedia::fill(
      *mediaArea_, post.value("piclist"), width, [this](int tile) { clickPhotoList(tile); }, [this] { clickVideo(); });
  mediaArea_->setFrame({0, y, width, layout.mediaHeight});
  y += layout.mediaHeight;

  buttonBar_->setFrame({60, y, width - 80, kBarHeight});
  y += kBarHeight;

  const std::string postId = post.text("id");
  commentbtn_->setTitle(std::to_string(GroupComment::GroupCommentCount(postId)));
  praisebtn_->setTitle(std::to_string(read.praises.size()));
  showLinked(read, read.comments, {60, y, width - 80, 0});
  finishRow(read, ids, layout.height);
}

void GroupCell::clickShare() {
  const auto controller = viewController_.lock();
  if (!controller || !mdic_) return;
  ShareInfo::share({{"content", mdic_->text("content")},
                    {"share_url", mdic_->text("share_url")},
                    {"piclist", mdic_->value("piclist")}},
                   controller->view());
}

void GroupCell::clickComment(kit::Button& button) {
  if (flag_ == feedRow && commentBlock_) commentBlock_(button);
}

void GroupCell::clickDianzan() {
  // A tap during the bounce starts it again rather than running two at once.
  if (praiseBounce_) praiseBounce_->invalidate();
  praiseBounce_ =
      kit::animateScaleKeyframes(*praisebtn_->imageView(), {1, 2, 0.8, 1}, praiseBounceDuration, {0, 0.2, 0.5, 1});
  if (!mdic_) return;
  const std::int64_t postId = mdic_->integer("id");
  const bool cancel = mdic_->integer("isPraise") == 1;
  PmrRequest::postUrl(FeedsApi::praise(postId, cancel), viewController_.lock(),
                      [postId](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        GroupModel::savePraise(postId);
                        auto& center = kit::NotificationCenter::defaultCenter();
                        center.post(GroupOneNotification, postId);
                        center.post(GroupDetailNotification);
                      });
}

void GroupCell::deletePost() {
  if (!mdic_) return;
  const std::int64_t postId = mdic_->integer("id");
  requestDeletion({.call = FeedsApi::deletePost(mdic_->text("id")),
                   .progressOwner = viewController_.lock(),
                   .forgetLocally = [postId] { GroupModel::deleteGroupByid(postId); },
                   .deleted = GroupDeleteNotification});
}

void GroupCell::clickVideo() {
  const auto player = videoPlayer();
  const auto controller = viewController_.lock();
  if (player && controller) controller->presentViewController(player, true);
}
