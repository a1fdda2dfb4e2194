#include "feeds/GroupCommentBar.h"

#include <cstdlib>
#include <utility>
#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "core/text/ObjectForKey.h"
#include "feeds/FeedsApi.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/GroupModel.h"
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

std::string textOf(const kit::Value& dictionary, const char* key) {
  return FuncPublic::objTostr(objectForKey(dictionary, key));
}

// Tells the feeds and the detail which post's row to reload, by the post's id.
void postChanged(const std::string& postId) {
  kit::NotificationCenter::defaultCenter().post(GroupOneNotification,
                                                static_cast<std::int64_t>(std::strtoll(postId.c_str(), nullptr, 10)));
}

}  // namespace

GroupCommentBar::GroupCommentBar(Screen screen, std::weak_ptr<kit::ViewController> owner)
    : screen_(screen), owner_(std::move(owner)) {}

std::shared_ptr<services::ChatInputToolbar> GroupCommentBar::makeToolbar(kit::Rect toolbarFrame) {
  auto options = services::ChatInputToolbar::optionsForWidth(kit::Device::screenWidth());
  options.voiceButton = false;
  options.moreButton = false;
  auto toolbar = services::ChatInputToolbar::make(toolbarFrame, options);
  toolbar->setEmotionPages({services::emojiEmotionPage("circle_like_sel")});
  toolbar->setDelegate(weak_from_this());
  inputBar_ = toolbar;
  return toolbar;
}

std::string GroupCommentBar::postId() const {
  return screen_ == Screen::detail ? shownPostId_ : textOf(commentParam_, "group_id");
}

std::optional<CommentDrafts::Key> GroupCommentBar::currentKey() const {
  if (isReplyComment_) {
    const std::string addressee = textOf(commentParam_, "reply_to_account_id");
    if (!addressee.empty()) return CommentDrafts::replyKey(addressee);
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
  commentParam_ = {{"group_id", postId},
                   {"reply_to_account_id", noAddressee},
                   {"replyer_to_type", noAddressee},
                   {"reply_to_account_name", ""},
                   {"reply_to_account_easename", ""}};
}

void GroupCommentBar::showDraft(const std::optional<CommentDrafts::Key>& key, std::string placeholder) {
  placeholder_ = std::move(placeholder);
  const auto bar = inputBar();
  if (!bar) return;
  const auto draft = key ? didntSendComment_.draft(*key) : std::nullopt;
  bar->textView()->setText(draft.value_or(""));
  bar->toSetHeightBySelf();
}

void GroupCommentBar::focus() {
  if (const auto bar = inputBar()) bar->textView()->becomeFirstResponder();
}

void GroupCommentBar::openOnPost(const std::string& postId) {
  saveComment();
  aimAtPost(postId);
  showDraft(currentKey(), postPlaceholder);
  focus();
}

bool GroupCommentBar::isOwnComment(const CommentModel& comment) const {
  const bool ownAccount = comment.sender_id.value_or("") == UserData::getUserID();
  if (screen_ == Screen::home) return ownAccount && comment.replyer_type.value_or("") == "0";
  return ownAccount && comment.sender == UserData::getNickName();
}

void GroupCommentBar::openOnComment(const CommentModel& comment) {
  saveComment();
  if (isOwnComment(comment)) {
    if (const auto bar = inputBar()) bar->endInput();
    if (screen_ == Screen::detail) aimAtPost(shownPostId_);
    const std::string commentId = comment.comment_id.value_or("");
    const std::string post = comment.group_id.value_or("");
    std::weak_ptr<GroupCommentBar> weak = weak_from_this();
    QAlert::showActionSheetWithTitle(std::nullopt, std::nullopt, {deleteItem}, {0}, [weak, commentId, post](int index) {
      const auto self = weak.lock();
      if (self && index == 0) self->deleteComment(commentId, post);
    });
    return;
  }
  isReplyComment_ = true;
  commentParam_ = {{"group_id", comment.group_id.value_or("")},
                   {"reply_to_account_id", comment.sender_id.value_or("")},
                   {"replyer_to_type", comment.replyer_type.value_or("")},
                   {"reply_to_account_name", comment.sender},
                   {"reply_to_account_easename", comment.sender_easename.value_or("")}};
  showDraft(currentKey(), "回复" + comment.sender);
  focus();
}

void GroupCommentBar::close() {
  saveComment();
  const auto bar = inputBar();
  if (bar) bar->endInput();
  const std::string post = postId();
  isReplyComment_ = false;
  if (screen_ == Screen::detail || !post.empty()) aimAtPost(post);
  showDraft(post.empty() ? std::nullopt : std::optional(CommentDrafts::postKey(post)), postPlaceholder);
}

void GroupCommentBar::inputDidSendText(const std::string& text) {
  const auto bar = inputBar();
  // The text is filed under its target first, so that a refused or failed send keeps it.
  if (bar && bar->textView()->text().empty()) {
    if (const auto key = currentKey()) didntSendComment_.save(*key, text);
  } else {
    saveComment();
  }
  if (bar) bar->endInput();
  const std::string content = services::EmojiConverter::emojiToCodes(text);
  if (FuncPublic::isEmpty(content)) {
    kit::Toast::show(emptyCommentMessage);
    return;
  }
  if (screen_ == Screen::detail && !isReplyComment_) aimAtPost(shownPostId_);
  const std::string post = postId();
  if (post.empty()) {
    // A detail opened by id whose post never loaded has nothing to comment on.
    kit::Toast::show("获取评论对象失败");
    return;
  }
  const kit::Value target = commentParam_;
  const auto key = currentKey();
  if (bar) bar->textView()->setText("");
  std::weak_ptr<GroupCommentBar> weak = weak_from_this();
  PmrRequest::postUrl(
      FeedsApi::addComment(post, content, textOf(target, "reply_to_account_id"), textOf(target, "replyer_to_type")),
      owner_.lock(), [weak, target, key, post](const kit::Value& reply, const auto&, const auto&) {
        if (!PmrRequest::isOK(reply, nullptr)) return;
        const auto self = weak.lock();
        if (self && key) self->didntSendComment_.remove(*key);
        kit::Value comment = FuncPublic::objToDic(objectForKey(reply, "data"));
        comment["reply_to_account_name"] = textOf(target, "reply_to_account_name");
        comment["reply_to_account_easename"] = textOf(target, "reply_to_account_easename");
        const auto row = GroupComment::saveComment(comment);
        kit::Toast::show(sentMessage);
        if (self && self->saved_) self->saved_(row);
        postChanged(post);
      });
}

void GroupCommentBar::deleteComment(const std::string& commentId, const std::string& postId) {
  std::weak_ptr<GroupCommentBar> weak = weak_from_this();
  const std::string changedPost = screen_ == Screen::detail ? shownPostId_ : postId;
  PmrRequest::postUrl(FeedsApi::delComment(commentId), owner_.lock(),
                      [weak, commentId, changedPost](const kit::Value& reply, const auto&, const auto&) {
                        if (!PmrRequest::isOK(reply, nullptr)) return;
                        kit::Toast::show(deletedMessage);
                        GroupComment::deleteById(commentId);
                        if (const auto self = weak.lock(); self && self->deleted_) self->deleted_(commentId);
                        postChanged(changedPost);
                      });
}
