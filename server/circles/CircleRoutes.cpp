/*
 * Registers the eight circle routes, each behind a session, and answers them from CircleBook and
 * SchoolStore. Every call that names a post goes through callerAndPost, which loads the caller and
 * the post and answers a post the caller cannot see exactly as a missing one. postJson builds a
 * post with all its comments and praises, loading each person once through ReplyAccounts. lists
 * pages posts by an id cursor, comments pages by page number, and stored reports any failed write
 * as a server error.
 */
#include "server/circles/CircleRoutes.h"

#include <string>
#include <string_view>

#include "server/circles/CircleAccess.h"
#include "server/circles/CircleBook.h"
#include "server/circles/CircleJson.h"
#include "server/circles/ReplyAccounts.h"
#include "server/media/MediaAddresses.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/BlankText.h"
#include "server/routing/PageSlice.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/TextLimits.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// The reply text for a missing post, and equally for a post the caller may not see.
constexpr const char* kPostGone = "该圈子已被删除";

kit::Value commentJson(const CircleComment& comment, ReplyAccounts& people) {
  // A replyToId of 0 is a comment on the post itself, so it has no addressee.
  const Account* addressee = comment.replyToId != 0 ? &people.of(comment.replyToId) : nullptr;
  return circleCommentJson(comment, people.of(comment.authorId), addressee);
}

// Turns a write's outcome into a reply: the given message on success, otherwise a server error.
ApiReply stored(bool saved, std::string msg) {
  return saved ? ApiReply::success({}, std::move(msg))
               : ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试");
}

}  // namespace

CircleRoutes::CircleRoutes(SchoolStore& store, CircleBook& circles, const MediaLinks& links)
    : store_(store), circles_(circles), links_(links) {}

void CircleRoutes::addTo(ApiRouter& router) {
  // Each route is registered with session access and its required fields; the lambda binds a
  // member-function pointer, so every route takes one line below.
  const auto route = [this, &router](std::string_view path, std::vector<std::string> required,
                                     ApiReply (CircleRoutes::*handler)(const ApiCall&)) {
    router.add(path, Access::session(), std::move(required),
               [this, handler](const ApiCall& call) { return (this->*handler)(call); });
  };
  route("/Mobilev4/group/lists", {"id", "categ"}, &CircleRoutes::lists);
  route("/Mobilev4/group/detail", {"group_id"}, &CircleRoutes::detail);
  route("/Mobilev4/group/comment", {"page", "group_id"}, &CircleRoutes::comments);
  route("/Mobilev4/group/addComment", {"group_id"}, &CircleRoutes::addComment);
  route("/Mobilev4/Group/delComment", {"comment_id"}, &CircleRoutes::deleteComment);
  route("/Mobilev4/group/addPraise", {"group_id"}, &CircleRoutes::addPraise);
  route("/Mobilev4/group/cancelPraise", {"group_id"}, &CircleRoutes::cancelPraise);
  route("/Mobilev4/group/delete", {"group_id"}, &CircleRoutes::deletePost);
}

std::optional<Account> CircleRoutes::callerOf(const ApiCall& call) const {
  // Gives nothing when the session's account no longer loads; callers answer that with
  // accountMissing.
  return store_.accountById(call.session->accountId);
}

kit::Result<CircleRoutes::Caller, ApiReply> CircleRoutes::callerAndPost(const ApiCall& call) const {
  auto account = callerOf(call);
  if (!account) return kit::failure(ApiReply::accountMissing());
  // An unparsable group_id skips the lookup and is answered as a gone post.
  const auto id = recordIdFrom(call.field("group_id"));
  auto post = id ? circles_.post(*id) : std::nullopt;
  if (!post || !canSee(*account, *post)) return kit::failure(ApiReply::failure(ApiState::postGone, kPostGone));
  return Caller{std::move(*account), std::move(*post)};
}

kit::Value CircleRoutes::postJson(const CirclePost& post, const Account& reader, double now) const {
  // One ReplyAccounts serves every comment and praise of this post, so an account that appears
  // several times is resolved through the same object.
  ReplyAccounts people(store_);
  CirclePostParts parts;
  for (const auto& comment : circles_.comments(post.id)) parts.comments.push_back(commentJson(comment, people));
  for (const auto& praise : circles_.praises(post.id)) {
    parts.praises.push_back(circlePraiseJson(praise, people.of(praise.accountId)));
    // isPraise becomes "1" when any praise on the post is by the reader.
    parts.praised = parts.praised || praise.accountId == reader.id;
  }
  return circlePostJson(post, people.of(post.authorId), std::move(parts), MediaAddresses(links_, now));
}

ApiReply CircleRoutes::lists(const ApiCall& call) {
  const std::string& categ = call.field("categ");
  // Only "class" and "school" are accepted; anything else is refused before any lookup.
  if (categ != "class" && categ != "school") return ApiReply::failure(ApiState::badRequest, "圈子类别错误");
  const auto cursor = requestNumber(call.field("id"), kCursors);
  if (!cursor) return ApiReply::failure(ApiState::badRequest, "翻页位置错误");
  const auto reader = callerOf(call);
  if (!reader) return ApiReply::accountMissing();
  // The scope limits the page to the reader's class, to every class for a principal, or to the
  // kindergarten for "school".
  const auto page = circles_.page(circleScopeOf(*reader, categ), *cursor, kPostsPerPage);
  kit::Value rows = kit::Value::array();
  for (const auto& post : page.posts) rows.push_back(postJson(post, *reader, call.now));
  // The next page starts below the last post shown; 0 says the feed ends here.
  return ApiReply::page(std::move(rows), page.more ? page.posts.back().id : 0);
}

ApiReply CircleRoutes::detail(const ApiCall& call) {
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto& [reader, post] = *found;
  return ApiReply::success(postJson(post, reader, call.now));
}

ApiReply CircleRoutes::comments(const ApiCall& call) {
  // The page number is checked before the post is loaded, so a bad page never reaches the store.
  const auto page = pageNumberFrom(call.field("page"));
  if (!page) return ApiReply::failure(ApiState::badRequest, "页码错误");
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto all = circles_.comments(found->post.id);
  // All comments are loaded, but only indices slice.first up to slice.last become JSON; the reply
  // carries slice.totalPages.
  const auto slice = PageSlice::of(all.size(), *page, kCommentsPerPage);
  ReplyAccounts people(store_);
  kit::Value rows = kit::Value::array();
  for (auto index = slice.first; index < slice.last; ++index) rows.push_back(commentJson(all[index], people));
  return ApiReply::page(std::move(rows), slice.totalPages);
}

ApiReply CircleRoutes::addComment(const ApiCall& call) {
  const std::string& content = call.field("content");
  if (isBlank(content)) return ApiReply::failure(ApiState::badRequest, "评论内容不能为空");
  // tooLong gives a refusal text when the content exceeds the circle comment limit, and no text
  // otherwise.
  if (auto refusal = tooLong(StoredText::circleComment, content))
    return ApiReply::failure(ApiState::badRequest, *refusal);
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto& [author, post] = *found;

  // "-1" (or nothing) comments on the post; anyone else must be someone who sees it.
  RecordId addressee = 0;
  const std::string& named = call.field("reply_to_account_id");
  if (!named.empty() && named != "-1") {
    const auto id = recordIdFrom(named);
    const auto account = id ? store_.accountById(*id) : std::nullopt;
    // An unknown account and an account outside the post's audience get the same reply.
    if (!account || !canSee(*account, post)) return ApiReply::failure(ApiState::badRequest, "回复的用户不存在");
    addressee = account->id;
  }
  // The comment is passed with id 0, and the comment returned as saved is the one the reply shows.
  const auto saved = circles_.addComment({0, post.id, author.id, addressee, content, call.now});
  if (!saved) return ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试");
  ReplyAccounts people(store_);
  return ApiReply::success(commentJson(*saved, people), "评论成功");
}

ApiReply CircleRoutes::deleteComment(const ApiCall& call) {
  const auto id = recordIdFrom(call.field("comment_id"));
  const auto comment = id ? circles_.comment(*id) : std::nullopt;
  if (!comment) return ApiReply::failure(ApiState::notFound, "评论不存在");
  // Only the comment's author may delete it; the session's account id is compared directly,
  // without loading the account.
  if (comment->authorId != call.session->accountId) {
    return ApiReply::failure(ApiState::badRequest, "只能删除自己的评论");
  }
  return stored(circles_.deleteComment(comment->id).ok(), "删除成功");
}

ApiReply CircleRoutes::addPraise(const ApiCall& call) {
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto& [reader, post] = *found;
  const auto change = circles_.addPraise(post.id, reader.id, call.now);
  // unchanged means the reader had already praised the post; any other outcome that is not done
  // becomes a server error through stored.
  if (change == CircleBook::Change::unchanged) return ApiReply::failure(ApiState::badRequest, "已经赞过了");
  return stored(change == CircleBook::Change::done, "点赞成功");
}

ApiReply CircleRoutes::cancelPraise(const ApiCall& call) {
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto& [reader, post] = *found;
  const auto change = circles_.cancelPraise(post.id, reader.id);
  // unchanged means there was no praise by the reader to cancel.
  if (change == CircleBook::Change::unchanged) return ApiReply::failure(ApiState::badRequest, "还没有赞过");
  return stored(change == CircleBook::Change::done, "已取消");
}

ApiReply CircleRoutes::deletePost(const ApiCall& call) {
  auto found = callerAndPost(call);
  if (!found) return std::move(found).error();
  const auto& [author, post] = *found;
  // callerAndPost has already checked that the caller can see the post; here only the author may
  // go on to delete it.
  if (post.authorId != author.id) return ApiReply::failure(ApiState::badRequest, "只能删除自己发布的圈子");
  return stored(circles_.deletePost(post.id).ok(), "删除成功");
}

}  // namespace school
