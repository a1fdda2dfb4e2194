/*
 * Stores parent-child tasks as rows of the CourseWork entity and wraps each row in a CourseWork
 * handle. saveHomeWork upserts a server task by id and marks it with the current user, while
 * cachedWorks reads that user's rows back. Accessors read the row's fields directly, and setReplay
 * writes the answer back and saves at once.
 */
#include "schoolday/course/CourseWork.h"

#include "core/api/PmrReply.h"
#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

namespace {

// A score of 59 points gives 59 / 20 = 2 stars.
constexpr std::int64_t kPointsPerStar = 20;

// These fields are copied as text in this order from a task dictionary; id, piclist, replay and
// mr_user are set separately.
constexpr const char* kTextFields[] = {"add_time", "del_flag", "add_time_i", "state",       "date",
                                       "adder_id", "title",    "content",    "teacher_name"};

}  // namespace

// Built once and reused by every store query and insert in this file.
const kit::EntityDescription& CourseWork::entity() {
  using kit::AttributeType;
  static const kit::EntityDescription description("CourseWork",
                                                  {{"id", AttributeType::integer64},
                                                   {"add_time", AttributeType::text},
                                                   {"del_flag", AttributeType::text},
                                                   {"add_time_i", AttributeType::text},
                                                   {"state", AttributeType::text},
                                                   {"date", AttributeType::text},
                                                   {"adder_id", AttributeType::text},
                                                   {"title", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"teacher_name", AttributeType::text},
                                                   {"piclist", AttributeType::transformable},
                                                   {"replay", AttributeType::transformable},
                                                   {"mr_user", AttributeType::text}},
                                                  {{{"id"}}, {{"mr_user"}}});
  return description;
}

CourseWork CourseWork::saveHomeWork(const kit::Value& task) {
  auto& store = kit::Store::defaultStore();
  const auto id = PmrReply::integer(task, "id");
  // An existing row with the same id is reused, otherwise a new row is inserted, so one row exists
  // per id whoever saved it.
  auto row = store.findFirst(entity(), {"id == %@", id});
  if (!row) row = store.insert(entity());
  row->setInteger("id", id);
  // Every text field is overwritten, so a field missing from the task replaces the old value with
  // whatever PmrReply::text gives for it.
  for (const char* field : kTextFields) row->setText(field, PmrReply::text(task, field));
  row->setValue("piclist", PmrReply::field(task, "piclist"));
  row->setValue("replay", PmrReply::field(task, "replay"));
  // The row takes the current user as owner, so a task saved by another user before moves over to
  // this one.
  row->setText("mr_user", UserData::getUserID());
  store.saveOrKeepPending();
  return CourseWork(std::move(row));
}

std::vector<CourseWork> CourseWork::cachedWorks() {
  std::vector<CourseWork> works;
  for (auto& row :
       kit::Store::defaultStore().findAll(entity(), {"mr_user=%@", UserData::getUserID()}, {{"add_time", false}})) {
    works.emplace_back(std::move(row));
  }
  return works;
}

int CourseWork::starCount(const kit::Value& score) {
  const auto points = PmrReply::integer(score);
  // Below 20 points there are no stars; otherwise whole 20-point steps count, e.g. 45 gives 2.
  return points < kPointsPerStar ? 0 : static_cast<int>(points / kPointsPerStar);
}

CourseWork::CourseWork(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

std::int64_t CourseWork::id() const { return row_->integer("id"); }
std::string CourseWork::add_time() const { return row_->text("add_time"); }
std::string CourseWork::date() const { return row_->text("date"); }
std::string CourseWork::content() const { return row_->text("content"); }
std::string CourseWork::teacher_name() const { return row_->text("teacher_name"); }
kit::Value CourseWork::piclist() const { return row_->value("piclist"); }
kit::Value CourseWork::replay() const { return row_->value("replay"); }

bool CourseWork::hasAnswer() const {
  const kit::Value answer = replay();
  // An answer counts only when it is a non-empty dictionary, so an empty string or an empty object
  // means none.
  return answer.is_object() && !answer.empty();
}

bool CourseWork::isReviewed() const {
  if (!hasAnswer()) return false;
  const kit::Value answer = replay();
  // Both the comment and the score must be non-empty text; either missing leaves the answer
  // unreviewed.
  return !PmrReply::text(answer, "comment").empty() && !PmrReply::text(answer, "score").empty();
}

void CourseWork::setReplay(const kit::Value& answer) const {
  row_->setValue("replay", answer);
  // Saved at once so the store matches the record the table shows.
  kit::Store::defaultStore().saveOrKeepPending();
}
