/*
 * Builds the comment widget's models from cached comment rows. The circle and growth readers map
 * their different attribute names onto one set of fields, and a third builder takes plain names
 * and content. Nullable attributes go through optionalText, so an unset id or type arrives as
 * nothing instead of text.
 */
#include "feeds/comments/CommentModel.h"

#include <string_view>
#include <utility>

#include "kit/data/Row.h"

namespace {

// Returns nothing for a null attribute, so callers can tell an unset value from a set one.
std::optional<std::string> optionalText(const kit::Row& row, std::string_view attribute) {
  if (row.isNull(attribute)) return std::nullopt;
  return row.text(attribute);
}

}  // namespace

CommentModel CommentModel::initWithEntity(const kit::Row& groupComment) {
  CommentModel model;
  model.sender = groupComment.text("replyer");
  model.sender_id = optionalText(groupComment, "account_id");
  model.sender_easename = optionalText(groupComment, "easename");
  model.receiver = groupComment.text("reply_to_account_name");
  model.receiver_id = optionalText(groupComment, "reply_to_account_id");
  model.receiver_easename = optionalText(groupComment, "reply_to_account_easename");
  model.replyer_type = optionalText(groupComment, "replyer_type");
  model.content = groupComment.text("content");
  model.comment_id = optionalText(groupComment, "id");
  model.group_id = optionalText(groupComment, "group_id");
  return model;
}

CommentModel CommentModel::initWithGrowEntity(const kit::Row& growComment) {
  CommentModel model;
  model.sender = growComment.text("nickname");
  model.sender_id = optionalText(growComment, "account_id");
  model.sender_easename = optionalText(growComment, "easemob_username");
  model.receiver = growComment.text("reply_to_account_name");
  model.receiver_id = optionalText(growComment, "reply_to_account_id");
  model.receiver_easename = optionalText(growComment, "reply_to_account_easename");
  // Growth rows are not read for a replyer type; each growth model gets the fixed "-1".
  model.replyer_type = "-1";
  model.content = growComment.text("content");
  model.comment_id = optionalText(growComment, "id");
  // The growth record's id fills group_id, which the comment bar reads as the post to reply under.
  model.group_id = optionalText(growComment, "growup_id");
  return model;
}

// Only the sender, receiver and content are set; every id, easename and type stays nothing.
CommentModel CommentModel::initWithSender(std::string sender, std::string receiver, std::string content) {
  CommentModel model;
  model.sender = std::move(sender);
  model.receiver = std::move(receiver);
  model.content = std::move(content);
  return model;
}

// Each attribute is read as plain text, null or not; headerpic is not set here.
PMRCircleComment PMRCircleComment::initWithEntity(const kit::Row& groupComment) {
  PMRCircleComment comment;
  comment.id = groupComment.text("id");
  comment.group_id = groupComment.text("group_id");
  comment.state = groupComment.text("state");
  comment.add_time = groupComment.text("add_time");
  comment.add_time_i = groupComment.text("add_time_i");
  comment.content = groupComment.text("content");
  comment.nickname = groupComment.text("replyer");
  comment.account_id = groupComment.text("account_id");
  comment.reply_to_account_name = groupComment.text("reply_to_account_name");
  comment.reply_to_account_id = groupComment.text("reply_to_account_id");
  comment.replyer_type = groupComment.text("replyer_type");
  comment.replyer_to_type = groupComment.text("replyer_to_type");
  return comment;
}
