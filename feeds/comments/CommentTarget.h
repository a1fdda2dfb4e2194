#pragma once

#include <optional>
#include <string>

// What the comment bar aims at: a post or growth record, and the comment's author a reply answers.
struct CommentTarget {
  std::string postId;
  std::string addresseeId;  // "-1" when aimed at the post
  std::string addresseeName;
  std::string addresseeEaseName;
  // The kind of addressee a circle comment names; the growth detail's request names none.
  std::optional<std::string> replyerType;
};
