/*
 * Drives the chat kit's input bar for the circle and growth screens from a small state: screen
 * kind, target and reply flag. openOnPost, openOnComment and close first file the visible text
 * under the old target, then retarget and show the new target's draft and placeholder.
 * inputDidSendText files the text, checks it, clears the input and posts the request. On success
 * the draft is removed, the built row goes to saved_, and a reload notice is posted. Callbacks
 * hold the bar weakly, so a closed screen skips only its own steps.
 */
#include "feeds/comments/GroupCommentBar.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/grow/GrowModel.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/ui/TextView.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"
#include "services/chatkit/ChatInputToolbar.h"
#include "services/chatkit/EmojiConverter.h"
#include "services/chatkit/Emotion.h"
#include "widgets/QAlert.h"

namespace {

// Tells the feeds and the detail which post's or record's row to reload, by its id.
void notifyChanged(bool growth, const std::string& postId) {
  // A non-numeric or empty id parses as 0, and that 0 is still posted.
  const auto id = static_cast<std::int64_t>(std::strtoll(postId.c_str(), nullptr, 10));
  kit::NotificationCenter::defaultCenter().post(growth ? GrowOneNotification : GroupOneNotification, id);
}

}  // namespace

// The first placeholder depends only on the screen: the growth feed's text, else the circle one.
GroupCommentBar::GroupCommentBar(Screen screen, std::weak_ptr<kit::ViewController> owner)
    : screen_(screen), owner_(std::move(owner)), placeholder_(ownPlaceholder()) {}

// Keeps only a weak reference to the toolbar it builds; the caller holds it, and every later step
// checks inputBar() for null.
std::shared_ptr<services::ChatInputToolbar> GroupCommentBar::makeToolbar(kit::Rect toolbarFrame) {
  auto options = services::ChatInputToolbar::optionsForWidth(kit::Device::screenWidth());
  options.voiceButton = false;
  options.moreButton = false;
  auto toolbar = services::ChatInputToolbar::make(toolbarFrame, options);
  toolbar->setEmotionPages({services::emojiEmotionPage("circle_like_sel")});
  toolbar->setDelegate(weak_from_this());
  toolbar->textView()->setPlaceholder(placeholder_);
  inputBar_ = toolbar;
  return toolbar;
}

const char* GroupCommentBar::ownPlaceholder() const {
  return screen_ == Screen::growFeed ? growFeedPlaceholder : postPlaceholder;
}

// A detail screen always answers with its shown post, whatever commentParam_ holds; the feeds use
// the current target's post.
std::string GroupCommentBar::postId() const { return isDetail() ? shownPostId_ : commentParam_.postId; }

// Drafts are keyed by addressee in reply mode and by post otherwise; with neither id known there
// is no key, so nothing is saved or shown.
std::optional<CommentDrafts::Key> GroupCommentBar::currentKey() const {
  if (isReplyComment_) {
    if (!commentParam_.addresseeId.empty()) return CommentDrafts::replyKey(commentParam_.addresseeId);
    return std::nullopt;
  }
  const std::string post = postId();
  if (post.empty()) return std::nullopt;
  return CommentDrafts::postKey(post);
}

void GroupCommentBar::saveComment() {
  const auto bar = inputBar();
  const auto key = currentKey();
  if (bar && key) didntSendComment_.save(*key, bar->textView()->text());
}

void GroupCommentBar::aimAtPost(const std::string& postId) {
  isReplyComment_ = false;
  commentParam_ = {.postId = postId,
                   .addresseeId = noAddressee,
                   .addresseeName = "",
                   .addresseeEaseName = "",
                   .replyerType = std::nullopt};
  // The growth detail's request names no kind of addressee.
  if (screen_ != Screen::growDetail) commentParam_.replyerType = noAddressee;
}

void GroupCommentBar::setPlaceholder(std::string placeholder) {
  placeholder_ = std::move(placeholder);
  if (const auto bar = inputBar()) bar->textView()->setPlaceholder(placeholder_);
}

// With no key or no draft the input is emptied; the height refit follows the new text.
void GroupCommentBar::showDraft(const std::optional<CommentDrafts::Key>& key, std::string placeholder) {
  setPlaceholder(std::move(placeholder));
  const auto bar = inputBar();
  if (!bar) return;
  const auto draft = key ? didntSendComment_.draft(*key) : std::nullopt;
  bar->textView()->setText(draft.value_or(""));
  bar->toSetHeightBySelf();
}

void GroupCommentBar::focus() {
  if (const auto bar = inputBar()) bar->textView()->becomeFirstResponder();
}

// Order matters: the text is filed under the old target before aimAtPost replaces it, then the new
// post's draft is shown.
void GroupCommentBar::openOnPost(const std::string& postId) {
  saveComment();
  aimAtPost(postId);
  showDraft(currentKey(), ownPlaceholder());
  focus();
}

// The home screen also needs replyer type "0", the growth feed only the account id, and the
// details the account id plus the logged-in nickname.
bool GroupCommentBar::isOwnComment(const CommentModel& comment) const {
  const bool ownAccount = comment.sender_id.value_or("") == UserData::getUserID();
  switch (screen_) {
    case Screen::home: return ownAccount && comment.replyer_type.value_or("") == "0";
    case Screen::growFeed: return ownAccount;
    case Screen::detail:
    case Screen::growDetail: break;
  }
  return ownAccount && comment.sender == UserData::getNickName();
}

void GroupCommentBar::openOnComment(const CommentModel& comment) {
  saveComment();
  // An own comment is not replied to; the input closes and a one-item sheet offers deletion.
  if (isOwnComment(comment)) {
    if (const auto bar = inputBar()) bar->endInput();
    // The detail screens stand in post mode under the sheet, whether it is chosen or cancelled.
    if (isDetail()) backToPost();
    const std::string commentId = comment.comment_id.value_or("");
    const std::string post = comment.group_id.value_or("");
    std::weak_ptr<GroupCommentBar> weak = weak_from_this();
    // The ids are copied into the closure because the comment may be gone when the sheet answers;
    // a gone bar does nothing.
    QAlert::showActionSheetWithTitle(std::nullopt, std::nullopt, {deleteItem}, {0}, [weak, commentId, post](int index) {
      const auto self = weak.lock();
      if (self && index == 0) self->deleteComment(commentId, post);
    });
    return;
  }
  isReplyComment_ = true;
  // The reply target is the comment's post or growth record, with its sender as addressee; only
  // non-growth-detail screens send the sender's replyer type.
  commentParam_ = {.postId = comment.group_id.value_or(""),
                   .addresseeId = comment.sender_id.value_or(""),
                   .addresseeName = comment.sender,
                   .addresseeEaseName = comment.sender_easename.value_or(""),
                   .replyerType = std::nullopt};
  if (screen_ != Screen::growDetail) commentParam_.replyerType = comment.replyer_type.value_or("");
  showDraft(currentKey(), "回复" + comment.sender);
  focus();
}

void GroupCommentBar::close() {
  saveComment();
  const auto bar = inputBar();
  if (bar) bar->endInput();
  if (screen_ == Screen::growFeed) {
    // The growth feed keeps its text, target and mode for when the bar opens again.
    setPlaceholder(growFeedPlaceholder);
    if (bar) bar->toSetHeightBySelf();
    return;
  }
  backToPost();
}

void GroupCommentBar::backToPost() {
  const std::string post = postId();
  isReplyComment_ = false;
  // A feed screen with no post yet stays untargeted, so a later send shows a failure toast instead
  // of aiming at an empty id.
  if (isDetail() || !post.empty()) aimAtPost(post);
  showDraft(post.empty() ? std::nullopt : std::optional(CommentDrafts::postKey(post)), postPlaceholder);
}

PmrApi::Call GroupCommentBar::sendCall(const std::string& postId, const std::string& content,
                                       const CommentTarget& target) const {
  if (isGrowth()) return FeedsApi::growAddComment(postId, content, target.addresseeId);
  return FeedsApi::addComment(postId, content, target.addresseeId, target.replyerType.value_or(""));
}

void GroupCommentBar::inputDidSendText(const std::string& text) {
  const auto bar = inputBar();
  // The text is filed under its target first, so that a refused or failed send keeps it.
  if (bar && bar->textView()->text().empty()) {
    // The input may already be empty when the kit calls this, so the sent text itself is filed;
    // otherwise saveComment files what the input shows.
    if (const auto key = currentKey()) didntSendComment_.save(*key, text);
  } else {
    saveComment();
  }
  if (bar) bar->endInput();
  // The emoji in the text are turned into codes before sending, and the blank check runs on this
  // converted form.
  const std::string content = services::EmojiConverter::emojiToCodes(text);
  // Only the circles refuse a blank comment here; the growth screens leave it to the server.
  if (!isGrowth() && FuncPublic::isEmpty(content)) {
    kit::Toast::show(emptyCommentMessage);
    return;
  }
  // In post mode a detail screen re-aims at its shown post, so the request carries a fresh "-1"
  // addressee.
  if (isDetail() && !isReplyComment_) aimAtPost(shownPostId_);
  const std::string post = postId();
  if (post.empty()) {
    // A detail opened by id whose post never loaded has nothing to comment on.
    kit::Toast::show("获取评论对象失败");
    return;
  }
  // The target and draft key are copied now, because a later open or close may retarget the bar
  // before the reply arrives.
  const CommentTarget target = commentParam_;
  const auto key = currentKey();
  if (bar) bar->textView()->setText("");
  std::weak_ptr<GroupCommentBar> weak = weak_from_this();
  const bool growth = isGrowth();
  PmrRequest::postUrl(
      sendCall(post, content, target), owner_.lock(), [weak, target, key, post, growth](const TrellHTTPResult& result) {
        // A refused or failed send returns here, leaving the draft for the next open of that
        // target.
        if (!PmrRequest::isOK(result, nullptr)) return;
        const auto self = weak.lock();
        // When the bar is gone its draft map goes with it, so only a live bar removes the draft.
        if (self && key) self->didntSendComment_.remove(*key);
        // The row is built from the response body and the target's names, even if the screen has
        // closed.
        const auto row = FeedsApi::sentComment(result->body, growth, target.addresseeName, target.addresseeEaseName);
        if (!growth) kit::Toast::show(sentMessage);
        if (self && self->saved_) self->saved_(row);
        notifyChanged(growth, post);
      });
}

void GroupCommentBar::deleteComment(const std::string& commentId, const std::string& postId) {
  std::weak_ptr<GroupCommentBar> weak = weak_from_this();
  // On a detail screen the shown post is reloaded, whatever post the comment named.
  const std::string changedPost = isDetail() ? shownPostId_ : postId;
  const bool growth = isGrowth();
  PmrRequest::postUrl(growth ? FeedsApi::growDelComment(commentId) : FeedsApi::delComment(commentId), owner_.lock(),
                      [weak, commentId, changedPost, growth](const TrellHTTPResult& result) {
                        if (!PmrRequest::isOK(result, nullptr)) return;
                        kit::Toast::show(deletedMessage);
                        if (growth) {
                          GrowComment::deleteById(commentId);
                        } else {
                          GroupComment::deleteById(commentId);
                        }
                        if (const auto self = weak.lock(); self && self->deleted_) self->deleted_(commentId);
                        notifyChanged(growth, changedPost);
                      });
}
