#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "feeds/FeedPage.h"
#include "feeds/grow/GrowEntry.h"
#include "feeds/grow/KidCard.h"

// The circles' and the growth records' requests of the school API, for PmrRequest::postUrl, and
// the readers that turn their replies into what the screens hold, once, where the reply lands.
// Posts, records and comments are store rows, stored as they are read.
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

  // "/group/lists": a page of the circle `categ`. Cached posts in the page's id range that it
  // lacks are dropped, and on the `firstPage` also those from its newest id on.
  static FeedPage circlePage(const kit::Value& reply, const std::string& categ, bool firstPage);
  // "/group/detail": the post, stored.
  static std::shared_ptr<kit::Row> post(const kit::Value& reply);
  // "/group/comment": a page of the post's comments, its "total" the page count.
  static FeedPage commentPage(const kit::Value& reply);
  // Whether a "/group/detail" refusal says the post no longer exists.
  static bool saysPostGone(const kit::Value& reply);
  // "/group/addComment" and "/Grow/addComment": the accepted comment, stored with the name of the
  // person it answers (empty for none), which the reply does not repeat.
  static std::shared_ptr<kit::Row> sentComment(const kit::Value& reply, bool growth, const std::string& addresseeName,
                                               const std::string& addresseeEaseName);

  // "/Grow/lists": a page of growth records; the `firstPage` drops the cached records from its
  // newest id on and those in its range it lacks.
  static FeedPage growPage(const kit::Value& reply, bool firstPage);
  // Whether a "/Grow/lists" refusal says there are no records.
  static bool saysNoRecords(const kit::Value& reply);
  // "/grow/detail": the record, stored.
  static std::shared_ptr<kit::Row> growRecord(const kit::Value& reply);
  // "/Grow/addGrow": the new record, stored.
  static std::shared_ptr<kit::Row> sentRecord(const kit::Value& reply);
  // "/Grow/album": a page of the album, its "total" the page count.
  static FeedPage albumPage(const kit::Value& reply);
  // The child a "/Grow/album" reply names, refusals included.
  static KidCard albumKid(const kit::Value& reply);
  // "/User/kidinfo": the child as it is kept in the user defaults.
  static kit::Value kid(const kit::Value& reply);
  // The card of a kept child dictionary.
  static KidCard kidCard(const kit::Value& kid);
  // The image-host paths ("res") of a post's or a record's media list, in its order; an item that
  // is no dictionary has an empty path.
  static std::vector<std::string> mediaPaths(const kit::Value& piclist);

  // The state of a "/group/detail" refusal for a post that no longer exists.
  static constexpr int postGoneState = 400404;
  // The state of a "/Grow/lists" refusal when there are no records.
  static constexpr int noRecordsState = 404;

 private:
  FeedsApi() = delete;
};
