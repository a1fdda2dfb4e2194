/*
 * Serves the praise-and-comment widget's inner table from its owner's `likers_` and `comments_`.
 * It reads them anew on every call, so a `reloadData` after `setLikers` shows the new contents.
 * Row 0 is the praise line, present even with no praisers, when its height is 0; row n shows
 * `comments_[n - 1]`. Every name tap goes back to the owner's `runNameAction`, and selecting a
 * comment row hands a copy of that comment to the reply action.
 */
#include "feeds/comments/LikerCommentRows.h"

#include <optional>
#include <string>

#include "feeds/comments/LikerCommentCell.h"
#include "feeds/comments/LikerCommentView.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"

namespace {

// A missing account id or messaging name becomes an empty string.
NamedUser userOf(const std::string& name, const std::optional<std::string>& accountId,
                 const std::optional<std::string>& easeName) {
  return {.nickname = name, .account_id = accountId.value_or(""), .easemob_username = easeName.value_or("")};
}

}  // namespace

int LikerCommentRows::numberOfRowsInSection(kit::TableView& /*tableView*/, int /*section*/) {
  // One extra row for the praise line ahead of the comments: two comments make three rows.
  return static_cast<int>(owner_->comments_.size()) + 1;
}

double LikerCommentRows::heightForRowAtIndexPath(kit::TableView& /*tableView*/, const kit::IndexPath& indexPath) {
  // With no praisers the header height is 0, so row 0 takes no space.
  if (indexPath.row == 0) return LikerCommentView::headerHeightWithLikers(owner_->likers_);
  return LikerCommentView::rowHeightWithCommentModel(owner_->comments_.at(static_cast<std::size_t>(indexPath.row - 1)));
}

std::shared_ptr<kit::TableViewCell> LikerCommentRows::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                            const kit::IndexPath& indexPath) {
  auto cell =
      std::dynamic_pointer_cast<LikerCommentCell>(tableView.dequeueReusableCell(LikerCommentView::cellIdentifier));
  if (!cell) cell = std::make_shared<LikerCommentCell>(LikerCommentView::cellIdentifier);
  // A transparent cell lets the list's background show through.
  cell->setBackgroundColor(kit::Color::rgb(0, 0, 0, 0));
  const bool hasLikers = !owner_->likers_.empty();
  // The tap handlers capture the owner's pointer rather than this object.
  LikerCommentView* owner = owner_;
  if (indexPath.row == 0) {
    cell->fullLabel()->setAttributedText(LikerCommentView::likersStringWithArray(owner_->likers_));
    cell->fullLabel()->setLinkTapped([owner](const kit::TextLink& link) {
      // The info is the praiser's index; the praisers may have changed since the line was laid.
      if (!link.info.is_number_unsigned()) return;
      const auto index = link.info.get<std::size_t>();
      if (index < owner->likers_.size()) owner->runNameAction(owner->likers_[index]);
    });
  } else {
    const CommentModel& comment = owner_->comments_.at(static_cast<std::size_t>(indexPath.row - 1));
    const NamedUser sender = userOf(comment.sender, comment.sender_id, comment.sender_easename);
    const NamedUser receiver = userOf(comment.receiver, comment.receiver_id, comment.receiver_easename);
    // The reply word passed here is not used, because setSender decides from the receiver alone.
    cell->setSender(
        comment.sender, LikerCommentCell::replyWord, comment.receiver, comment.content,
        [owner, sender] { owner->runNameAction(sender); }, [owner, receiver] { owner->runNameAction(receiver); });
  }
  // The praise line does not highlight when touched; an empty row 0 keeps the standard style but
  // is 0 high.
  cell->setSelectionStyle(hasLikers && indexPath.row == 0 ? kit::TableViewCellSelectionStyle::none
                                                          : kit::TableViewCellSelectionStyle::standard);
  // The divider shows only on the first comment row, and only when a praise line sits above it.
  cell->line()->setHidden(!(hasLikers && indexPath.row == 1));
  return cell;
}

void LikerCommentRows::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  if (indexPath.row < 1 || !owner_->replyerBlock_) return;
  // A copy is taken before deselecting, so the reply action gets its own comment even if it
  // replaces the owner's list.
  const CommentModel comment = owner_->comments_.at(static_cast<std::size_t>(indexPath.row - 1));
  tableView.deselectRowAtIndexPath(indexPath, true);
  owner_->replyerBlock_(comment);
}
