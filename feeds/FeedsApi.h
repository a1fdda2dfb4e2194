#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "feeds/grow/GrowEntry.h"

// The circles' and the growth records' requests of the school API, for PmrRequest::postUrl.
class FeedsApi {
 public:
  // "/group/lists": a page of a circle ("class" or "school") from the cursor (0: the newest).
  static PmrApi::Call groupLists(std::int64_t cursor, const std::string& categ);
  // "/group/addComment": a comment on a post, or a reply to the addressee ("-1" for none).
  static PmrApi::Call addComment(const std::string& postId, const std::string& content,
                                 const std::string& replyToAccountId, const std::string& replyerToType);
  // "/Group/delComment"
  static PmrApi::Call delComment(const std::string& commentId);
  // "/group/addPraise" and "/group/cancelPraise"
  static PmrApi::Call praise(std::int64_t postId, bool cancel);
  // "/group/delete"
  static PmrApi::Call deletePost(const std::string& postId);
  // "/group/detail"
  static PmrApi::Call detail(const std::string& postId);
  // "/group/comment": a page of a post's comments, counted from 1.
  static PmrApi::Call comments(const std::string& postId, int page);

  // "/Grow/lists": a page of growth records from the cursor (0: the newest).
  static PmrApi::Call growLists(std::int64_t cursor);
  // "/User/kidinfo": the logged-in user's child.
  static PmrApi::Call kidInfo();
  // "/grow/toSync": whether the child's records may be copied to the class circle.
  static PmrApi::Call growToSync();
  // "/Grow/addGrow": a new record naming its uploaded objects (none, photos, or the video).
  static PmrApi::Call addGrow(const GrowEntry& entry, const std::vector<std::string>& reslist);
  // "/grow/addPraise"
  static PmrApi::Call growPraise(std::int64_t recordId);
  // "/grow/delete"
  static PmrApi::Call growDelete(std::int64_t recordId);
  // "/grow/detail"
  static PmrApi::Call growDetail(const std::string& recordId);
  // "/Grow/addComment": a comment on a record, or a reply to the addressee ("-1" for none).
  static PmrApi::Call growAddComment(const std::string& recordId, const std::string& content,
                                     const std::string& replyAccountId);
  // "/Grow/delComment"
  static PmrApi::Call growDelComment(const std::string& commentId);
  // "/Grow/album": a page, counted from 1, of an account's album ("": the service chooses).
  static PmrApi::Call growAlbum(std::int64_t page, const std::string& accountId);

  // The state of a "/group/detail" refusal for a post that no longer exists.
  static constexpr int postGoneState = 400404;

 private:
  FeedsApi() = delete;
};
