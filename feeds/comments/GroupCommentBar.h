#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/api/PmrApi.h"
#include "feeds/comments/CommentDrafts.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/CommentTarget.h"
#include "kit/gfx/Geometry.h"
#include "services/chatkit/ChatInputDelegate.h"

namespace kit {
class Row;
class ViewController;
}  // namespace kit
namespace services {
class ChatInputToolbar;
}

// The comment bar of the circle and growth screens: the chat kit's input bar without voice and
// more buttons, what it aims at (a post or record, or a comment's author to reply to), one unsent
// text per post and per person, the send and the delete of an own comment. A draft is dropped
// only once the server has accepted its comment, so a refused or failed send loses nothing.
class GroupCommentBar : public services::ChatInputDelegate, public std::enable_shared_from_this<GroupCommentBar> {
 public:
  // The circle home and the growth feed aim at any post or record of their feeds; a detail screen
  // at its one post or record.
  enum class Screen { home, detail, growFeed, growDetail };

  static constexpr const char* postPlaceholder = "输入圈子评论";
  static constexpr const char* growFeedPlaceholder = "输入成长圈评论";
  static constexpr const char* emptyCommentMessage = "发布评论不能为空";
  static constexpr const char* sentMessage = "评论成功";
  static constexpr const char* deletedMessage = "删除成功";
  static constexpr const char* deleteItem = "删除";
  static constexpr const char* noAddressee = "-1";

  // The screen owns the requests (and their progress HUD); `toolbarFrame` gives the bar's
  // bottom edge.
  GroupCommentBar(Screen screen, std::weak_ptr<kit::ViewController> owner);

  // The chat kit's bar as the circle screens use it, reporting to this object.
  std::shared_ptr<services::ChatInputToolbar> makeToolbar(kit::Rect toolbarFrame);
  std::shared_ptr<services::ChatInputToolbar> inputBar() const { return inputBar_.lock(); }

  // The detail screen's one post or record, the target of its post mode.
  void setShownPost(std::string postId) { shownPostId_ = std::move(postId); }
  // Runs after an accepted comment was stored, with the stored row.
  void setCommentSaved(std::function<void(const std::shared_ptr<kit::Row>&)> saved) { saved_ = std::move(saved); }
  // Runs after an own comment was deleted on the server and from the cache, with its id.
  void setCommentDeleted(std::function<void(const std::string&)> deleted) { deleted_ = std::move(deleted); }

  // Files the text in the input under the current target; an empty input files nothing.
  void saveComment();
  // Aims at a post or record (a feed's comment button).
  void openOnPost(const std::string& postId);
  // Aims at a comment's author, or offers to delete an own comment.
  void openOnComment(const CommentModel& comment);
  // Puts the bar away after a scroll or a tap elsewhere; all but the growth feed aim at the post
  // again.
  void close();

  // The same check the screens make: is this comment the logged-in user's own?
  bool isOwnComment(const CommentModel& comment) const;
  void deleteComment(const std::string& commentId, const std::string& postId);

  bool isGrowth() const { return screen_ == Screen::growFeed || screen_ == Screen::growDetail; }
  bool isDetail() const { return screen_ == Screen::detail || screen_ == Screen::growDetail; }

  bool isReplyComment() const { return isReplyComment_; }
  const CommentTarget& commentParam() const { return commentParam_; }
  const CommentDrafts& didntSendComment() const { return didntSendComment_; }
  // What the empty input asks for: a comment on the post or a reply to someone.
  const std::string& placeholder() const { return placeholder_; }

  // services::ChatInputDelegate
  void inputDidSendText(const std::string& text) override;

 private:
  std::optional<CommentDrafts::Key> currentKey() const;
  std::string postId() const;
  const char* ownPlaceholder() const;
  void aimAtPost(const std::string& postId);
  // Out of reply mode, onto the post: its draft, or the empty input asking for a comment on it.
  void backToPost();
  void showDraft(const std::optional<CommentDrafts::Key>& key, std::string placeholder);
  // Remembers what the empty input asks for and shows it there.
  void setPlaceholder(std::string placeholder);
  void focus();
  PmrApi::Call sendCall(const std::string& postId, const std::string& content, const CommentTarget& target) const;

  Screen screen_;
  std::weak_ptr<kit::ViewController> owner_;
  std::weak_ptr<services::ChatInputToolbar> inputBar_;
  bool isReplyComment_ = false;
  CommentTarget commentParam_;
  CommentDrafts didntSendComment_;
  std::string placeholder_;
  std::string shownPostId_;
  std::function<void(const std::shared_ptr<kit::Row>&)> saved_;
  std::function<void(const std::string&)> deleted_;
};
