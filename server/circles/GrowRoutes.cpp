/*
 * Serves the growth-record API behind a session. Every handler resolves the caller through
 * viewerOf into an account, a parent's child and a read scope. Calls about one record go through
 * viewerAndRecord, whose canRead check treats an unreadable record as a missing one. Answers are
 * built by recordJson, which gathers comments and praises and resolves their accounts once per
 * record. addGrow writes the record and may also post to the class circle, taking the record back
 * if that post fails.
 */
#include "server/circles/GrowRoutes.h"

#include <string>
#include <string_view>

#include "server/circles/CircleBook.h"
#include "server/circles/GrowBook.h"
#include "server/circles/GrowDraft.h"
#include "server/circles/GrowJson.h"
#include "server/circles/ReplyAccounts.h"
#include "server/media/MediaAddresses.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/BlankText.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/RequestedPage.h"
#include "server/routing/TextLimits.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// Shared by missing and unreadable records alike, so the two answers cannot be told apart.
constexpr const char* kRecordGone = "该成长记录已被删除";
constexpr const char* kNoKid = "暂无孩子信息";

// A replyToId of 0 marks a plain comment, so the addressee stays null.
kit::Value commentJson(const GrowComment& comment, ReplyAccounts& people) {
  const Account* addressee = comment.replyToId != 0 ? &people.of(comment.replyToId) : nullptr;
  return growCommentJson(comment, people.of(comment.authorId), addressee);
}

}  // namespace

GrowRoutes::GrowRoutes(SchoolStore& store, GrowBook& grows, CircleBook& circles, const MediaFolder& media,
                       const MediaLinks& links)
    : store_(store), grows_(grows), circles_(circles), media_(media), links_(links) {}

void GrowRoutes::addTo(ApiRouter& router) {
  // Every route needs a session. The handler lambda keeps `this`, so this object must outlive the
  // router.
  const auto route = [this, &router](std::string_view path, std::vector<std::string> required,
                                     ApiAnswer (GrowRoutes::*handler)(const ApiCall&)) {
    router.add(path, Access::session(), std::move(required),
               [this, handler](const ApiCall& call) { return (this->*handler)(call); });
  };
  route("/Mobilev4/Grow/lists", {"id"}, &GrowRoutes::lists);
  route("/Mobilev4/grow/detail", {"id"}, &GrowRoutes::detail);
  route("/Mobilev4/Grow/album", {"page"}, &GrowRoutes::album);
  route("/Mobilev4/grow/addPraise", {"growup_id"}, &GrowRoutes::addPraise);
  route("/Mobilev4/grow/delete", {"growup_id"}, &GrowRoutes::deleteRecord);
  route("/Mobilev4/Grow/addComment", {"growup_id"}, &GrowRoutes::addComment);
  route("/Mobilev4/Grow/delComment", {"comment_id"}, &GrowRoutes::deleteComment);
  route("/Mobilev4/grow/toSync", {}, &GrowRoutes::toSync);
  route("/Mobilev4/Grow/addGrow", {}, &GrowRoutes::addGrow);
}

kit::Result<GrowRoutes::Viewer, ApiRefusal> GrowRoutes::viewerOf(const ApiCall& call) const {
  auto account = KIT_TRY(callerAccount(store_, call));
  // Only a parent gets a child here; for other accounts the scope comes from the account alone.
  auto kid = account.type == UserType::parent ? store_.kidOfParent(account.id) : std::nullopt;
  auto scope = growScopeOf(account, kid);
  return Viewer{std::move(account), std::move(kid), scope};
}

kit::Result<GrowRoutes::ViewerAndRecord, ApiRefusal> GrowRoutes::viewerAndRecord(const ApiCall& call,
                                                                                 const std::string& field) const {
  auto viewer = KIT_TRY(viewerOf(call));
  // A field that does not parse yields no id and gets the same refusal as a record that does not
  // exist.
  const auto id = recordIdFrom(call.field(field));
  auto record = id ? grows_.record(*id) : std::nullopt;
  if (!record || !canRead(viewer, *record)) return refuse(ApiState::notFound, kRecordGone);
  return ViewerAndRecord{std::move(viewer), std::move(*record)};
}

// A record inside the scope is always readable. Outside it, a record with media is readable only
// within the same kindergarten and when its author has not hidden it from this viewer, while a
// text-only record is refused.
bool GrowRoutes::canRead(const Viewer& viewer, const GrowRecord& record) const {
  // A record with media shows in its child's album, which the whole kindergarten may open unless
  // the parent who wrote it keeps it from this viewer.
  return isWithin(viewer.scope, record) ||
         (!record.piclist.empty() && record.kindergartenId == viewer.account.kindergartenId &&
          !grows_.isHiddenFrom(record.authorId, viewer.account.id));
}

kit::Value GrowRoutes::recordJson(const GrowRecord& record, double now) const {
  // One cache per record, so an account that comments or praises several times is read only once.
  ReplyAccounts people(store_);
  kit::Value comments = kit::Value::array();
  for (const auto& comment : grows_.comments(record.id)) comments.push_back(commentJson(comment, people));
  kit::Value praises = kit::Value::array();
  for (const auto& praise : grows_.praises(record.id)) {
    praises.push_back(growPraiseJson(praise, people.of(praise.accountId)));
  }
  return growRecordJson(record, people.of(record.authorId), std::move(comments), std::move(praises),
                        MediaAddresses(links_, now));
}

ApiAnswer GrowRoutes::lists(const ApiCall& call) {
  const std::string& cursorText = call.field("id");
  // The cursor is checked before the caller is looked up, so a bad cursor is refused without a
  // store read.
  const auto cursor = requestNumber(cursorText, kCursors);
  if (!cursor) return refuse(ApiState::badRequest, "翻页位置错误");
  const auto viewer = KIT_TRY(viewerOf(call));
  const auto page = grows_.page(viewer.scope, *cursor, kRecordsPerPage);
  kit::Value rows = kit::Value::array();
  // For example, with ids 50 down to 41 shown and more remaining, the next cursor is 41.
  for (const auto& record : page.records) rows.push_back(recordJson(record, call.now));
  // The next page starts below the last record shown; 0 says the feed ends here.
  return ApiReply::page(std::move(rows), page.more ? page.records.back().id : 0);
}

ApiAnswer GrowRoutes::detail(const ApiCall& call) {
  const auto found = KIT_TRY(viewerAndRecord(call, "id"));
  return ApiReply::success(recordJson(found.record, call.now));
}

ApiAnswer GrowRoutes::album(const ApiCall& call) {
  const auto page = KIT_TRY(requestedPage(call));
  const auto viewer = KIT_TRY(viewerOf(call));

  // No account: the caller's own child. Another account's child only within the caller's
  // kindergarten and when that parent does not keep it from the caller, and answered as none
  // otherwise.
  std::optional<Kid> kid = viewer.kid;
  // An empty "account_id" keeps the caller's own child.
  if (const std::string& named = call.field("account_id"); !named.empty()) {
    const auto id = recordIdFrom(named);
    const auto owner = id ? store_.accountById(*id) : std::nullopt;
    // Looking at one's own account skips the hiding check, and an owner from another kindergarten
    // is unreachable.
    const bool reachable = owner && owner->kindergartenId == viewer.account.kindergartenId &&
                           (owner->id == viewer.account.id || !grows_.isHiddenFrom(owner->id, viewer.account.id));
    // An unreachable owner, or one without a child, leaves no child and the request ends as not
    // found.
    kid = reachable ? store_.kidOfParent(owner->id) : std::nullopt;
  }
  if (!kid) return refuse(ApiState::notFound, kNoKid);
  const auto records = grows_.album(kid->id, page, kRecordsPerPage);
  kit::Value rows = kit::Value::array();
  for (const auto& record : records.records) rows.push_back(recordJson(record, call.now));
  // The answer gives the album's page count and adds the child under "kid".
  return ApiReply::page(std::move(rows), records.pages).with("kid", kidJson(*kid));
}

ApiAnswer GrowRoutes::addPraise(const ApiCall& call) {
  const auto [viewer, record] = KIT_TRY(viewerAndRecord(call, "growup_id"));
  // An unchanged result means this account has already praised the record.
  const auto change = grows_.addPraise(record.id, viewer.account.id, call.now);
  if (change == GrowBook::Change::unchanged) return refuse(ApiState::badRequest, "已经赞过了");
  return savedReply(change == GrowBook::Change::done, "点赞成功");
}

ApiAnswer GrowRoutes::deleteRecord(const ApiCall& call) {
  const auto [viewer, record] = KIT_TRY(viewerAndRecord(call, "growup_id"));
  // Only records the caller may read reach here, and only their author may delete them.
  if (record.authorId != viewer.account.id) return refuse(ApiState::badRequest, "只能删除自己发布的记录");
  return savedReply(grows_.deleteRecord(record.id), "删除成功");
}

ApiAnswer GrowRoutes::addComment(const ApiCall& call) {
  const std::string& content = call.field("content");
  // Blank and over-long contents are refused before any record is read.
  if (isBlank(content)) return refuse(ApiState::badRequest, "评论内容不能为空");
  KIT_TRY(withinLimit(StoredText::growComment, content));
  const auto [viewer, record] = KIT_TRY(viewerAndRecord(call, "growup_id"));

  // "-1" (or nothing) comments on the record; anyone else must belong to its kindergarten.
  RecordId addressee = 0;
  const std::string& named = call.field("reply_account_id");
  // An empty value and "-1" both mean a comment on the record itself, with addressee 0.
  if (!named.empty() && named != "-1") {
    const auto id = recordIdFrom(named);
    const auto account = id ? store_.accountById(*id) : std::nullopt;
    // The addressee must exist and belong to the record's kindergarten.
    if (!account || account->kindergartenId != record.kindergartenId) {
      return refuse(ApiState::badRequest, "回复的用户不存在");
    }
    addressee = account->id;
  }
  // The id 0 stands for a new comment, and the saved comment comes back with its stored id.
  const auto saved = grows_.addComment({0, record.id, viewer.account.id, addressee, content, call.now});
  if (!saved) return refuseUnsaved();
  ReplyAccounts people(store_);
  return ApiReply::success(commentJson(*saved, people), "评论成功");
}

ApiAnswer GrowRoutes::deleteComment(const ApiCall& call) {
  const auto id = recordIdFrom(call.field("comment_id"));
  const auto comment = id ? grows_.comment(*id) : std::nullopt;
  if (!comment) return refuse(ApiState::notFound, "评论不存在");
  // Only authorship is checked; whether the caller can still read the record is not.
  if (comment->authorId != call.session->accountId) {
    return refuse(ApiState::badRequest, "只能删除自己的评论");
  }
  return savedReply(grows_.deleteComment(comment->id), "删除成功");
}

ApiAnswer GrowRoutes::toSync(const ApiCall& call) {
  // Only checks that the caller's child has a class, and writes nothing.
  const auto kid = KIT_TRY(viewerOf(call)).kid;
  if (!kid || kid->classId == 0) return refuse(ApiState::badRequest, "孩子还没有班级，不能同步到班级圈");
  return ApiReply::success();
}

ApiAnswer GrowRoutes::addGrow(const ApiCall& call) {
  const auto [author, kid, scope] = KIT_TRY(viewerOf(call));
  // Only a parent has a child here, so any other account is refused.
  if (!kid) return refuse(ApiState::badRequest, "只有孩子的家长可以发布成长记录");
  const auto draft = KIT_TRY(GrowDraft::read(call, media_));
  // Checked before writing, so no record is left behind when the sync is impossible.
  if (draft.syncToClass && kid->classId == 0) {
    return refuse(ApiState::badRequest, "孩子还没有班级，不能同步到班级圈");
  }

  // The record keeps the child's class as it is at the moment of writing.
  const auto record = grows_.addRecord({0, author.kindergartenId, kid->classId, kid->id, author.id, draft.content,
                                        draft.piclist, draft.height, draft.weight, call.now});
  if (!record) return refuse(ApiState::serverError, "发布失败，请稍后再试");
  if (draft.syncToClass) {
    // Two files: a post the circle could not keep takes the record back, so nothing half-done stays.
    const auto post = circles_.addPost(
        {0, "class", author.kindergartenId, kid->classId, author.id, draft.content, draft.piclist, "2", call.now});
    if (!post) {
      // The result of the delete is not checked; the call is refused either way.
      static_cast<void>(grows_.deleteRecord(record->id));
      return refuse(ApiState::serverError, "发布失败，请稍后再试");
    }
  }
  // The new record, shaped as in the feed, is returned under "data_s".
  return ApiReply::success({}, "发布成功").with("data_s", recordJson(*record, call.now));
}

}  // namespace school
