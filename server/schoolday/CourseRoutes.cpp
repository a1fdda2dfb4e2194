/*
 * Serves the course and food weeks, a class's task list, and the adding and deleting of a parent's
 * answer, each as a route needing a session. A handler reads and checks its fields, finds the
 * caller's account through the store, and calls the CourseBook. The book's outcomes become success
 * replies or refusals. Answer photos are keys read from the request by OwnUploads in the media
 * folder, and media addresses are built from the links at the request's time.
 */
#include "server/schoolday/CourseRoutes.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "server/media/MediaAddresses.h"
#include "server/media/OwnUploads.h"
#include "server/routing/ApiRouter.h"
#include "server/routing/CallerAccount.h"
#include "server/routing/RequestNumber.h"
#include "server/routing/RequestedPage.h"
#include "server/routing/TextLimits.h"
#include "server/schoolday/CourseBook.h"
#include "server/schoolday/CourseWeek.h"
#include "server/store/SchoolStore.h"

namespace school {
namespace {

// Drops leading and trailing ASCII blanks, so "  hi\n" gives "hi". An empty or all-blank text
// gives an empty view, which addwork refuses as no content.
std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n\v\f";
  const auto first = text.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

// Holds references only: the store, book, media folder and links must outlive these routes, whose
// handlers capture this.
CourseRoutes::CourseRoutes(SchoolStore& store, CourseBook& book, const MediaFolder& media, const MediaLinks& links)
    : store_(store), book_(book), media_(media), links_(links) {}

// The course and food lists share week() and differ only by WeekKind.
void CourseRoutes::addTo(ApiRouter& router) {
  router.add("/Mobilev4/Course/Lists", Access::session(), {"page"},
             [this](const ApiCall& call) { return week(call, WeekKind::course); });
  router.add("/Mobilev4/food/lists", Access::session(), {"page"},
             [this](const ApiCall& call) { return week(call, WeekKind::food); });
  router.add("/Mobilev4/course/worklist", Access::session(), {"page"},
             [this](const ApiCall& call) { return worklist(call); });
  router.add("/Mobilev4/Course/delhand", Access::session(), {"hand_id"},
             [this](const ApiCall& call) { return delhand(call); });
  router.add("/Mobilev4/Course/addwork", Access::session(), {"homework_id"},
             [this](const ApiCall& call) { return addwork(call); });
}

ApiAnswer CourseRoutes::week(const ApiCall& call, WeekKind kind) {
  // Here "page" is a week offset handed to CourseWeek::monday with the request's time, so any
  // number, negatives included, is read. An offset it gives no Monday for answers an empty list,
  // not an error.
  const auto offset = requestNumber(call.field("page"), kAnyNumber);
  if (!offset) return refuse(ApiState::badRequest, "周数错误");
  const auto account = KIT_TRY(callerAccount(store_, call));
  const auto monday = CourseWeek::monday(call.now, *offset);
  if (!monday) return ApiReply::success(kit::Value::array());
  return ApiReply::success(book_.week(kind, account.kindergartenId, *monday));
}

ApiAnswer CourseRoutes::worklist(const ApiCall& call) {
  // Task pages count from 1.
  const auto page = KIT_TRY(requestedPage(call));
  // The first page fixes the moment the list is read at; later pages keep to it, so that a task
  // added meanwhile neither shifts a page nor shows twice.
  const std::string& refresh = call.field("refresh_time");
  // With no refresh_time, the request's time rounded to whole seconds is used, so 1234.6 gives
  // 1235. A given one must be whole seconds within kTimes.
  const auto listedAt =
      refresh.empty() ? std::optional<long long>(std::llround(call.now)) : requestNumber(refresh, kTimes);
  if (!listedAt) return refuse(ApiState::badRequest, "刷新时间错误");
  const auto account = KIT_TRY(callerAccount(store_, call));
  // A principal has no class and so no tasks.
  auto found = account.classId == 0 ? HomeworkPage{}
                                    : book_.tasks(account.classId, account.id, static_cast<double>(*listedAt), page,
                                                  MediaAddresses(links_, call.now));
  // The moment used goes back as refresh_time so later pages can send it back; isNext is the text
  // "1" or "0".
  return ApiReply::success(std::move(found.rows))
      .with("refresh_time", std::to_string(*listedAt))
      .with("isNext", found.hasNext ? "1" : "0");
}

ApiAnswer CourseRoutes::delhand(const ApiCall& call) {
  // A text that is no valid record id gets the same not-found refusal as a missing answer.
  const auto id = recordIdFrom(call.field("hand_id"));
  if (!id) return refuse(ApiState::notFound, "作业不存在");
  // Ownership is checked against the session's account id, so no account lookup is made here.
  switch (book_.deleteAnswer(*id, call.session->accountId)) {
    case DeleteOutcome::deleted: return ApiReply::success();
    case DeleteOutcome::notFound: return refuse(ApiState::notFound, "作业不存在");
    case DeleteOutcome::notOwn: return refuse(ApiState::badRequest, "只能删除自己提交的作业");
    case DeleteOutcome::reviewed: return refuse(ApiState::badRequest, "老师已点评，不能删除");
    // Only failed breaks out of the switch; it, and any value not listed, reaches the server error
    // below.
    case DeleteOutcome::failed: break;
  }
  return refuse(ApiState::serverError, "删除失败，请稍后再试");
}

ApiAnswer CourseRoutes::addwork(const ApiCall& call) {
  const auto account = KIT_TRY(callerAccount(store_, call));
  // A bad id, an unknown task, a caller with no class and a task of another class all get the same
  // not-found refusal.
  const auto id = recordIdFrom(call.field("homework_id"));
  const auto task = id ? book_.homework(*id) : std::nullopt;
  if (!task || account.classId == 0 || task->classId != account.classId) {
    return refuse(ApiState::notFound, "任务不存在");
  }
  // Trimmed before the empty check and the length check, so blank-only content is refused and
  // surrounding blanks don't count toward the taskAnswer limit.
  const std::string content(trimmed(call.field("hand_content")));
  if (content.empty()) return refuse(ApiState::badRequest, "请输入作业完成内容");
  KIT_TRY(withinLimit(StoredText::taskAnswer, content));

  HomeworkAnswer answer;
  answer.homeworkId = task->id;
  answer.accountId = account.id;
  answer.addedAt = call.now;
  answer.handContent = content;
  // The photo keys are read from reslist by OwnUploads, given the media folder, kAnswerFolder and
  // the caller's id, with at most kMostAnswerPhotos keys. A refusal there returns before anything
  // is stored.
  auto keys = KIT_TRY(OwnUploads{media_, kAnswerFolder, account.id}.keysOf(call.field("reslist"), kMostAnswerPhotos));
  // Each key is stored as {"res": key}, the piclist form tasks and answers share.
  for (auto& key : keys) answer.piclist.push_back({{"res", std::move(key)}});
  switch (book_.addAnswer(answer)) {
    case AnswerOutcome::added:
      // answer now holds the stored id set by addAnswer, so data_s shows the new answer as the
      // task list would.
      return ApiReply::success().with("data_s", CourseBook::answerJson(answer, MediaAddresses(links_, call.now)));
    case AnswerOutcome::alreadyAnswered: return refuse(ApiState::badRequest, "该任务已提交过作业");
    case AnswerOutcome::failed: break;
  }
  return refuse(ApiState::serverError, "提交失败，请稍后再试");
}

}  // namespace school
