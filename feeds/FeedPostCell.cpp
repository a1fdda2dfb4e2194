/*
 * Implements the base shared by the two feed cells. Subclasses build their views with addAvatar
 * and addBottomLine, measure rows through the static helpers, and fill each reused cell with
 * showLinked and then finishRow, which stores the record that every later action reads. Button
 * actions reach the screen held weakly in viewController_; delete asks first and then calls the
 * subclass's deletePost, while requestDeletion sends a Deletion and applies its effects on
 * success.
 */
#include "feeds/FeedPostCell.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "feeds/FeedCellParts.h"
#include "feeds/FeedsApi.h"
#include "feeds/UserProfileLink.h"
#include "feeds/comments/LikerCommentView.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/MoviePlayerViewController.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

FeedPostCell::FeedPostCell(std::string identifier)
    : kit::TableViewCell(kit::TableViewCellStyle::standard, std::move(identifier)) {}

std::vector<std::shared_ptr<kit::Row>> FeedPostCell::linkedRows(const kit::EntityDescription& entity,
                                                                const std::string& key, const std::string& postId) {
  return feed_cell::linkedRows(entity, key, postId);
}

RowRevision FeedPostCell::linkedRevision(const kit::Row& record, std::uint64_t linkedWrites) {
  // Two revisions differ when the record's "piclist" differs or when the write count does.
  return RowRevision().add(record.value("piclist")).add(static_cast<std::int64_t>(linkedWrites));
}

double FeedPostCell::textHeight(const std::string& text, double size, double width) {
  return wrappedTextHeight(text, kit::Font::system(size), width);
}

double FeedPostCell::linkedHeight(const FeedPost& post, const std::vector<std::shared_ptr<kit::Row>>& comments) {
  if (post.praises.empty() && post.comments.empty()) return 0;
  return LikerCommentView::totalHeightWithLikers(feed_cell::likersOf(post.praises),
                                                 LikerCommentView::commentModels(comments));
}

const std::shared_ptr<LikerCommentView>& FeedPostCell::likerCommentView() {
  // Made on first use and kept: 65 points in from the left, 15 short of the right edge, with zero
  // height until showLinked sizes it; clipping hides anything past that height.
  if (!likerCommentView_) {
    likerCommentView_ = std::make_shared<LikerCommentView>(kit::Rect{65, 0, kit::Device::screenWidth() - 80, 0});
    likerCommentView_->setUserInteractionEnabled(true);
    likerCommentView_->setClipsToBounds(true);
    contentView()->addSubview(likerCommentView_);
  }
  return likerCommentView_;
}

void FeedPostCell::addAvatar(kit::Rect frame) {
  const auto& content = contentView();
  avatar_ = std::make_shared<kit::ImageView>(frame);
  avatar_->setCornerRadius(5);
  avatar_->setClipsToBounds(true);
  content->addSubview(avatar_);
  // A button with the same frame, added after the image so it lies above it, takes the avatar's
  // taps.
  auto avatarTap = std::make_shared<kit::Button>(frame);
  avatarTap->addTarget([this](kit::Control&) { openAuthorProfile(); }, kit::ControlEvent::touchUpInside, this);
  content->addSubview(avatarTap);
}

void FeedPostCell::addBottomLine() {
  bottomLine_ = std::make_shared<kit::ImageView>(kit::Image::named("line"));
  contentView()->addSubview(bottomLine_);
}

void FeedPostCell::showLinked(const FeedPost& post, const std::vector<std::shared_ptr<kit::Row>>& comments,
                              kit::Rect frame) {
  const auto& widget = likerCommentView();
  if (post.praises.empty() && post.comments.empty()) {
    // Hidden by alpha rather than removed, so a reused cell keeps the one view for its next row.
    widget->setAlpha(0);
    return;
  }
  widget->setAlpha(1);
  widget->setLikers(feed_cell::likersOf(post.praises), comments);
  // Read after setLikers, so this is the height of the new likers and comments.
  widget->setFrame({frame.x(), frame.y(), frame.size.width, widget->totalHeiht()});
}

void FeedPostCell::finishRow(const FeedPost& post, std::size_t ids, double height) {
  mdic_ = post.record;
  ids_ = ids;
  const double width = kit::Device::screenWidth();
  // addBottomLine must have run first; the line takes the row's last point across the full screen
  // width.
  bottomLine_->setFrame({0, height - 1, width, 1});
  setFrame({0, 0, width, height});
  cellHeight_ = height;
}

void FeedPostCell::openAuthorProfile() {
  // Does nothing once the screen is gone or before a record is set.
  if (const auto controller = viewController_.lock(); controller && mdic_) {
    openUserProfile(*controller, FuncPublic::objTostr(mdic_->value("ease_name")));
  }
}

void FeedPostCell::clickDeleteGrow() {
  auto alert = std::make_shared<kit::AlertView>("", deleteQuestion, nullptr, "取消", std::vector<std::string>{"确定"});
  // The alert holds the cell weakly, so a cell freed while the alert shows is left alone; button 1
  // is "确定" and button 0 is the cancel button.
  std::weak_ptr<kit::View> weak = shared_from_this();
  alert->setClickedButtonHandler([weak](kit::AlertView&, int index) {
    const auto cell = std::static_pointer_cast<FeedPostCell>(weak.lock());
    if (cell && index == 1) cell->deletePost();
  });
  alert->show();
}

void FeedPostCell::requestDeletion(Deletion deletion) {
  // Everything the reply needs is copied now instead of capturing the cell, which may be reused or
  // freed before the reply comes; mdic_ must already be set.
  const auto controller = viewController_;
  const bool detail = flag_ != feedRow;
  const std::int64_t postId = mdic_->integer("id");
  PmrRequest::postUrl(deletion.call, std::move(deletion.progressOwner),
                      [postId, controller, detail, forget = std::move(deletion.forgetLocally),
                       deleted = deletion.deleted](const TrellHTTPResult& result) {
                        // A failed reply leaves the post in place. On success the post is
                        // forgotten locally and announced with its id, and only a detail screen
                        // also shows a toast and goes back.
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        forget();
                        kit::NotificationCenter::defaultCenter().post(deleted, postId);
                        if (!detail) return;
                        kit::Toast::show(deletedMessage);
                        if (const auto screen = controller.lock(); screen && screen->navigationController()) {
                          screen->navigationController()->popViewController(true);
                        }
                      });
}

std::shared_ptr<kit::MoviePlayerViewController> FeedPostCell::videoPlayer() const {
  const std::vector<std::string> media = FeedsApi::mediaPaths(mdic_ ? mdic_->value("piclist") : kit::Value());
  if (media.empty()) {
    kit::Toast::show(videoMissingMessage);
    return nullptr;
  }
  const auto url = FuncPublic::fileUrl(media.front());
  // A missing screen or an unreadable URL gives nullptr without a toast.
  if (!viewController_.lock() || !url) return nullptr;
  auto player = std::make_shared<kit::MoviePlayerViewController>(*url);
  player->prepareToPlay();
  return player;
}

void FeedPostCell::clickPhotoList(int tile) {
  const auto controller = viewController_.lock();
  if (!controller || !mdic_) return;
  feed_cell::presentPhotos(*controller, mdic_->value("piclist"), tile);
}
