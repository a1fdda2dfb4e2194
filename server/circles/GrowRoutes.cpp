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
#include "server/routing/RequestNumber.h"
#include "server/routing/TextLimits.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

constexpr const char* kRecordGone = "该成长记录已被删除";
constexpr const char* kNoKid = "暂无孩子信息";

ApiReply stored(bool saved, std::string msg) {
  return saved ? ApiReply::success({}, std::move(msg))
               : ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试");
}

kit::Value commentJson(const GrowComment& comment, ReplyAccounts& people) {
  const Account* addressee = comment.replyToId != 0 ? &people.of(comment.replyToId) : nullptr;
  return growCommentJson(comment, people.of(comment.authorId), addressee);
}

}  // namespace

GrowRoutes::GrowRoutes(SchoolStore& store, GrowBook& grows, CircleBook& circles, const MediaFolder& media,
                       const MediaLinks& links)
    : store_(store), grows_(grows), circles_(circles), media_(media), links_(links) {}

void GrowRoutes::addTo(ApiRouter& router) {
  const auto route = [this, &router](std::string_view path, std::vector<std::string> required,
                                     ApiReply (GrowRoutes::*handler)(const ApiCall&)) {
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

kit::Result<GrowRoutes::Viewer, ApiReply> GrowRoutes::viewerOf(const ApiCall& call) const {
  auto account = store_.accountById(call.session->accountId);
  if (!account) return kit::failure(ApiReply::accountMissing());
  auto kid = account->type == UserType::parent ? store_.kidOfParent(account->id) : std::nullopt;
  auto scope = growScopeOf(*account, kid);
  return Viewer{std::move(*account), std::move(kid), scope};
}

kit::Result<GrowRoutes::ViewerAndRecord, ApiReply> GrowRoutes::viewerAndRecord(const ApiCall& call,
                                                                               const std::string& field) const {
  auto viewer = viewerOf(call);
  if (!viewer) return kit::failure(std::move(viewer).error());
  const auto id = recordIdFrom(call.field(field));
  auto record = id ? grows_.record(*id) : std::nullopt;
  if (!record || !canRead(*viewer, *record)) return kit::failure(ApiReply::failure(ApiState::notFound, kRecordGone));
  return ViewerAndRecord{std::move(viewer).value(), std::move(*record)};
}

bool GrowRoutes::canRead(const Viewer& viewer, const GrowRecord& record) const {
  // A record with media shows in its child's album, which the whole kindergarten may open unless
  // the parent who wrote it keeps it from this viewer.
  return isWithin(viewer.scope, record) ||
         (!record.piclist.empty() && record.kindergartenId == viewer.account.kindergartenId &&
          !grows_.isHiddenFrom(record.authorId, viewer.account.id));
}

kit::Value GrowRoutes::recordJson(const GrowRecord& record, double now) const {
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

ApiReply GrowRoutes::lists(const ApiCall& call) {
  const std::string& cursorText = call.field("id");
  const auto cursor = requestNumber(cursorText, kCursors);
  if (!cursor) return ApiReply::failure(ApiState::badRequest, "翻页位置错误");
  const auto viewer = viewerOf(call);
  if (!viewer) return std::move(viewer).error();
  const auto page = grows_.page(viewer->scope, *cursor, kRecordsPerPage);
  kit::Value rows = kit::Value::array();
  for (const auto& record : page.records) rows.push_back(recordJson(record, call.now));
  // The next page starts below the last record shown; 0 says the feed ends here.
  return ApiReply::page(std::move(rows), page.more ? page.records.back().id : 0);
}

ApiReply GrowRoutes::detail(const ApiCall& call) {
  auto found = viewerAndRecord(call, "id");
  if (!found) return std::move(found).error();
  return ApiReply::success(recordJson(found->record, call.now));
}

ApiReply GrowRoutes::album(const ApiCall& call) {
  const auto page = pageNumberFrom(call.field("page"));
  if (!page) return ApiReply::failure(ApiState::badRequest, "页码错误");
  auto found = viewerOf(call);
  if (!found) return std::move(found).error();
  const auto& viewer = *found;

  // No account: the caller's own child. Another account's child only within the caller's
  // kindergarten and when that parent does not keep it from the caller, and answered as none
  // otherwise.
  std::optional<Kid> kid = viewer.kid;
  if (const std::string& named = call.field("account_id"); !named.empty()) {
    const auto id = recordIdFrom(named);
    const auto owner = id ? store_.accountById(*id) : std::nullopt;
    const bool reachable = owner && owner->kindergartenId == viewer.account.kindergartenId &&
                           (owner->id == viewer.account.id || !grows_.isHiddenFrom(owner->id, viewer.account.id));
    kid = reachable ? store_.kidOfParent(owner->id) : std::nullopt;
  }
  if (!kid) return ApiReply::failure(ApiState::notFound, kNoKid);
  const auto records = grows_.album(kid->id, *page, kRecordsPerPage);
  kit::Value rows = kit::Value::array();
  for (const auto& record : records.records) rows.push_back(recordJson(record, call.now));
  return ApiReply::page(std::move(rows), records.pages).with("kid", kidJson(*kid));
}

ApiReply GrowRoutes::addPraise(const ApiCall& call) {
  auto found = viewerAndRecord(call, "growup_id");
  if (!found) return std::move(found).error();
  const auto& [viewer, record] = *found;
  const auto change = grows_.addPraise(record.id, viewer.account.id, call.now);
  if (change == GrowBook::Change::unchanged) return ApiReply::failure(ApiState::badRequest, "已经赞过了");
  return stored(change == GrowBook::Change::done, "点赞成功");
}

ApiReply GrowRoutes::deleteRecord(const ApiCall& call) {
  auto found = viewerAndRecord(call, "growup_id");
  if (!found) return std::move(found).error();
  const auto& [viewer, record] = *found;
  if (record.authorId != viewer.account.id) return ApiReply::failure(ApiState::badRequest, "只能删除自己发布的记录");
  return stored(grows_.deleteRecord(record.id).ok(), "删除成功");
}

ApiReply GrowRoutes::addComment(const ApiCall& call) {
  const std::string& content = call.field("content");
  if (isBlank(content)) return ApiReply::failure(ApiState::badRequest, "评论内容不能为空");
  if (auto refusal = tooLong(StoredText::growComment, content))
    return ApiReply::failure(ApiState::badRequest, *refusal);
  auto found = viewerAndRecord(call, "growup_id");
  if (!found) return std::move(found).error();
  const auto& [viewer, record] = *found;

  // "-1" (or nothing) comments on the record; anyone else must belong to its kindergarten.
  RecordId addressee = 0;
  const std::string& named = call.field("reply_account_id");
  if (!named.empty() && named != "-1") {
    const auto id = recordIdFrom(named);
    const auto account = id ? store_.accountById(*id) : std::nullopt;
    if (!account || account->kindergartenId != record.kindergartenId) {
      return ApiReply::failure(ApiState::badRequest, "回复的用户不存在");
    }
    addressee = account->id;
  }
  const auto saved = grows_.addComment({0, record.id, viewer.account.id, addressee, content, call.now});
  if (!saved) return ApiReply::failure(ApiState::serverError, "保存失败，请稍后再试");
  ReplyAccounts people(store_);
  return ApiReply::success(commentJson(*saved, people), "评论成功");
}

ApiReply GrowRoutes::deleteComment(const ApiCall& call) {
  const auto id = recordIdFrom(call.field("comment_id"));
  const auto comment = id ? grows_.comment(*id) : std::nullopt;
  if (!comment) return ApiReply::failure(ApiState::notFound, "评论不存在");
  if (comment->authorId != call.session->accountId) {
    return ApiReply::failure(ApiState::badRequest, "只能删除自己的评论");
  }
  return stored(grows_.deleteComment(comment->id).ok(), "删除成功");
}

ApiReply GrowRoutes::toSync(const ApiCall& call) {
  auto found = viewerOf(call);
  if (!found) return std::move(found).error();
  const auto& kid = found->kid;
  if (!kid || kid->classId == 0) return ApiReply::failure(ApiState::badRequest, "孩子还没有班级，不能同步到班级圈");
  return ApiReply::success();
}

ApiReply GrowRoutes::addGrow(const ApiCall& call) {
  auto found = viewerOf(call);
  if (!found) return std::move(found).error();
  const Account& author = found->account;
  const std::optional<Kid>& kid = found->kid;
  if (!kid) return ApiReply::failure(ApiState::badRequest, "只有孩子的家长可以发布成长记录");
  auto read = GrowDraft::read(call, media_);
  if (!read) return ApiReply::failure(ApiState::badRequest, read.error());
  auto& draft = *read;
  if (draft.syncToClass && kid->classId == 0) {
    return ApiReply::failure(ApiState::badRequest, "孩子还没有班级，不能同步到班级圈");
  }

  const auto record = grows_.addRecord({0, author.kindergartenId, kid->classId, kid->id, author.id, draft.content,
                                        draft.piclist, draft.height, draft.weight, call.now});
  if (!record) return ApiReply::failure(ApiState::serverError, "发布失败，请稍后再试");
  if (draft.syncToClass) {
    // Two files: a post the circle could not keep takes the record back, so nothing half-done stays.
    const auto post = circles_.addPost(
        {0, "class", author.kindergartenId, kid->classId, author.id, draft.content, draft.piclist, "2", call.now});
    if (!post) {
      static_cast<void>(grows_.deleteRecord(record->id));
      return ApiReply::failure(ApiState::serverError, "发布失败，请稍后再试");
    }
  }
  return ApiReply::success({}, "发布成功").with("data_s", recordJson(*record, call.now));
}

}  // namespace school
