#include "feeds/circle/GroupCell.h"

#include <algorithm>
#include <cstdlib>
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
#include "feeds/UserProfileLink.h"
#include "feeds/circle/GroupCellMedia.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/LikerCommentView.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/Timer.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/KeyframeAnimation.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

namespace {

constexpr kit::Color kLightGrey = kit::Color::rgb(160, 160, 160);
constexpr double kBarHeight = 30;

double screenWidth() { return kit::Device::screenWidth(); }

std::vector<std::shared_ptr<kit::Row>> linkedRows(const kit::EntityDescription& entity, const std::string& postId) {
  return feed_cell::linkedRows(entity, "group_id", postId);
}

}  // namespace

GroupCell::GroupCell(std::string identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(identifier)) {
  buildFixedParts();
}

void GroupCell::buildFixedParts() {
  const double width = screenWidth();
  const auto& content = contentView();
  avatar_ = std::make_shared<kit::ImageView>(kit::Rect{10, 12, 40, 40});
  avatar_->setCornerRadius(5);
  avatar_->setClipsToBounds(true);
  content->addSubview(avatar_);
  auto avatarTap = std::make_shared<kit::Button>(avatar_->frame());
  avatarTap->addTarget([this](kit::Control&) { clickUserHead(); }, kit::ControlEvent::touchUpInside, this);
  content->addSubview(avatarTap);

  nameLabel_ = feed_cell::makeLabel(content, {60, 12, width - 180, 20}, 15, kit::Color::rgb(0, 0, 0));
  timeLabel_ = feed_cell::makeLabel(content, {60, 12, 120, 20}, 11, kLightGrey);
  textLabel_ = feed_cell::makeLabel(content, {60, 37, width - 80, 0}, 15, kit::Color::rgb(88, 88, 88));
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

  bottomLine_ = std::make_shared<kit::ImageView>(kit::Image::named("line"));
  content->addSubview(bottomLine_);
}

std::shared_ptr<kit::Button> GroupCell::createBut(const std::shared_ptr<kit::View>& container, const std::string& title,
                                                  const std::string& image, kit::Rect rect, int tag) {
  auto button = std::make_shared<kit::Button>(rect);
  button->setTitle(title);
  button->setFont(kit::Font::system(11));
  button->setTitleColor(kLightGrey);
  if (!image.empty()) button->setImage(kit::Image::named(image));
  button->setContentHorizontalAlignment(kit::ContentHorizontalAlignment::left);
  button->setTitleEdgeInsets({0, 3, 0, 0});
  button->setTag(tag);
  container->addSubview(button);
  return button;
}

const std::shared_ptr<LikerCommentView>& GroupCell::likerCommentView() {
  if (!likerCommentView_) {
    likerCommentView_ = std::make_shared<LikerCommentView>(kit::Rect{65, 0, screenWidth() - 80, 0});
    likerCommentView_->setUserInteractionEnabled(true);
    likerCommentView_->setClipsToBounds(true);
    contentView()->addSubview(likerCommentView_);
  }
  return likerCommentView_;
}

void GroupCell::loadDataInfo(const std::shared_ptr<kit::Row>& post, std::size_t ids) {
  mdic_ = post;
  ids_ = ids;
  const double width = screenWidth();
  feed_cell::loadImage(*avatar_, post->text("headpic"), "u_head");

  nameLabel_->setText(post->text("nickname"));
  const double fitted = nameLabel_->sizeThatFits({1e6, 20}).width + 5;
  const double gap = std::min(fitted, nameLabel_->frame().size.width + 5);
  timeLabel_->setText(FuncPublic::prettyDate(post->text("add_time")));
  timeLabel_->setFrame({60 + gap, 12, 120, 20});

  commentbtn_->setUserInteractionEnabled(flag_ == feedRow);
  praisebtn_->setImage(kit::Image::named(post->integer("isPraise") == 1 ? "icon_praise" : "icon_praise_gray"));

  textLabel_->setText(post->text("content"));
  const double textHeight = post->text("content").empty() ? 0 : textLabel_->sizeThatFits({width - 80, 1e6}).height;
  textLabel_->setFrame({60, 37, width - 80, textHeight});
  double y = 37 + textHeight + 10;

  deletebtn_->setHidden(!(post->text("ease_name") == UserData::getEaseUser() && post->integer("source") == 2));

  mediaArea_->setFrame({0, y, width, 0});
  const double mediaHeight = GroupCellMedia::fill(
      *mediaArea_, post->value("piclist"), width, [this](int tile) { clickPhotoList(tile); }, [this] { clickVideo(); });
  mediaArea_->setFrame({0, y, width, mediaHeight > 0 && !mediaArea_->isHidden() ? mediaHeight : 0});
  y += mediaHeight;

  buttonBar_->setFrame({60, y, width - 80, kBarHeight});
  y += kBarHeight;
  y = layoutPraisesAndComments(y);

  bottomLine_->setFrame({0, y - 1, width, 1});
  setFrame({0, 0, width, y});
  cellHeight_ = y;
}

double GroupCell::layoutPraisesAndComments(double y) {
  const std::string postId = mdic_->text("id");
  const auto comments =
      flag_ == feedRow ? linkedRows(GroupComment::entity(), postId) : std::vector<std::shared_ptr<kit::Row>>{};
  const auto praises = linkedRows(GroupPraise::entity(), postId);
  commentbtn_->setTitle(std::to_string(GroupComment::GroupCommentCount(postId)));
  praisebtn_->setTitle(std::to_string(praises.size()));
  const auto& widget = likerCommentView();
  if (comments.empty() && praises.empty()) {
    widget->setAlpha(0);
    return y;
  }
  widget->setAlpha(1);
  widget->setLikers(feed_cell::likersOf(praises), comments);
  widget->setFrame({60, y, screenWidth() - 80, widget->totalHeiht()});
  return y + widget->totalHeiht() + 15;
}

void GroupCell::clickUserHead() {
  if (const auto controller = viewController_.lock(); controller && mdic_) {
    openUserProfile(*controller, mdic_->text("ease_name"));
  }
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

void GroupCell::clickDeleteGrow() {
  auto alert = std::make_shared<kit::AlertView>("", deleteQuestion, nullptr, "取消", std::vector<std::string>{"确定"});
  std::weak_ptr<kit::TableViewCell> weak = std::static_pointer_cast<kit::TableViewCell>(shared_from_this());
  alert->setClickedButtonHandler([weak](kit::AlertView&, int index) {
    const auto cell = std::static_pointer_cast<GroupCell>(weak.lock());
    if (cell && index == 1) cell->deletePost();
  });
  alert->show();
}

void GroupCell::deletePost() {
  if (!mdic_) return;
  const std::int64_t postId = mdic_->integer("id");
  const auto controller = viewController_;
  const bool detail = flag_ > feedRow;
  PmrRequest::postUrl(FeedsApi::deletePost(mdic_->text("id")), viewController_.lock(),
                      [postId, controller, detail](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        GroupModel::deleteGroupByid(postId);
                        kit::NotificationCenter::defaultCenter().post(GroupDeleteNotification, postId);
                        if (!detail) return;
                        kit::Toast::show("删除成功");
                        if (const auto screen = controller.lock(); screen && screen->navigationController()) {
                          screen->navigationController()->popViewController(true);
                        }
                      });
}

void GroupCell::clickVideo() {
  const std::vector<std::string> media = FeedsApi::mediaPaths(mdic_ ? mdic_->value("piclist") : kit::Value());
  if (media.empty()) {
    kit::Toast::show(videoMissingMessage);
    return;
  }
  const auto controller = viewController_.lock();
  const auto url = FuncPublic::fileUrl(media.front());
  if (!controller || !url) return;
  auto player = std::make_shared<kit::MoviePlayerViewController>(*url);
  player->prepareToPlay();
  controller->presentViewController(player, true);
}

void GroupCell::clickPhotoList(int tile) {
  const auto controller = viewController_.lock();
  if (!controller || !mdic_) return;
  feed_cell::presentPhotos(*controller, mdic_->value("piclist"), tile);
}
