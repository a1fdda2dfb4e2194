#pragma once

#include <optional>
#include <string>

namespace kit {
class Row;
}

// One comment line of the praise-and-comment widget, read from a cached circle or growth
// comment. The names and the content read "" when unset; the other fields are nothing then.
struct CommentModel {
  static CommentModel initWithEntity(const kit::Row& groupComment);
  static CommentModel initWithGrowEntity(const kit::Row& growComment);
  static CommentModel initWithSender(std::string sender, std::string receiver, std::string content);

  std::string sender;
  std::optional<std::string> sender_id;
  std::optional<std::string> sender_easename;
  std::string receiver;
  std::optional<std::string> receiver_id;
  std::optional<std::string> receiver_easename;
  std::optional<std::string> replyer_type;
  std::string content;
  std::optional<std::string> comment_id;
  std::optional<std::string> group_id;
};

// A circle comment's fields as plain text.
struct PMRCircleComment {
  static PMRCircleComment initWithEntity(const kit::Row& groupComment);

  std::string id;
  std::string group_id;
  std::string state;
  std::string add_time;
  std::string add_time_i;
  std::string content;
  std::string nickname;
  std::string headerpic;
  std::string account_id;
  std::string reply_to_account_name;
  std::string reply_to_account_id;
  std::string replyer_type;
  std::string replyer_to_type;
};
