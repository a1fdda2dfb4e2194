/*
 * Keeps the course and food weeks, the classes' tasks and the parents' answers in three tables of
 * the school database. Each table is described once by a RecordTable that maps record fields to
 * columns. Reads go through database_.read and changes through database_.write, so a check and the
 * change it guards run inside one call, as in addAnswer's count then insert. Tasks are listed a
 * page at a time, each with the reader's own answer attached. Answers become the JSON the
 * application reads, their media addressed through MediaAddresses.
 */
#include "server/schoolday/CourseBook.h"

#include <algorithm>
#include <cmath>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/media/MediaAddresses.h"
#include "server/routing/PageSlice.h"
#include "server/store/RecordTable.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

// A function-local static, built on first call and shared after that. The last argument lists a
// column group of kind, kindergarten and Monday together, the same three that week() looks a week
// up by.
const RecordTable<SchoolWeek>& weekTable() {
  using record_fields::integer, record_fields::text, record_fields::arrayText;
  static const RecordTable<SchoolWeek> table(
      "SchoolWeek",
      {integer("kind", &SchoolWeek::kind, AttributeType::integer32),
       integer("kindergarten_id", &SchoolWeek::kindergartenId), text("monday", &SchoolWeek::monday),
       arrayText("rows", &SchoolWeek::rows)},
      {{{"kind", "kindergarten_id", "monday"}}});
  return table;
}

// Its column groups are id, and class_id, matching homework()'s lookup by id and tasks()'s listing
// by class.
const RecordTable<Homework>& homeworkTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds, record_fields::arrayText;
  static const RecordTable<Homework> table(
      "Homework",
      {integer("id", &Homework::id), integer("class_id", &Homework::classId), text("date", &Homework::date),
       text("content", &Homework::content), text("teacher_name", &Homework::teacherName),
       integer("adder_id", &Homework::adderId), wholeSeconds("added_at", &Homework::addedAt),
       arrayText("piclist", &Homework::piclist)},
      {{{"id"}}, {{"class_id"}}});
  return table;
}

// Its column groups are id, and homework_id with account_id together, the pair that addAnswer
// counts to keep one answer per task and account.
const RecordTable<HomeworkAnswer>& answerTable() {
  using record_fields::integer, record_fields::text, record_fields::wholeSeconds, record_fields::arrayText;
  static const RecordTable<HomeworkAnswer> table(
      "HomeworkAnswer",
      {integer("id", &HomeworkAnswer::id), integer("homework_id", &HomeworkAnswer::homeworkId),
       integer("account_id", &HomeworkAnswer::accountId), wholeSeconds("added_at", &HomeworkAnswer::addedAt),
       text("hand_content", &HomeworkAnswer::handContent), arrayText("piclist", &HomeworkAnswer::piclist),
       text("comment", &HomeworkAnswer::comment), text("score", &HomeworkAnswer::score),
       text("teacher_name", &HomeworkAnswer::teacherName)},
      {{{"id"}}, {{"homework_id", "account_id"}}});
  return table;
}

// The task fields the application's task record reads, texts as the rest of the API writes them.
kit::Value homeworkJson(const Homework& task, const kit::Value& replay, const kit::DateFormatter& format,
                        const MediaAddresses& media) {
  // Every number goes out as text, add_time as a formatted date and add_time_i as whole seconds.
  // del_flag, state and title are fixed values, and replay is the reader's answer object or an
  // empty string when there is none.
  return {{"id", std::to_string(task.id)},
          {"add_time", format.stringFromDate(task.addedAt)},
          {"add_time_i", std::to_string(wholeSeconds(task.addedAt))},
          {"del_flag", "0"},
          {"state", "1"},
          {"date", task.date},
          {"adder_id", std::to_string(task.adderId)},
          {"title", ""},
          {"content", task.content},
          {"teacher_name", task.teacherName},
          {"piclist", media.ofList(task.piclist)},
          {"replay", replay}};
}

}  // namespace

// The three table descriptions, in week, task, answer order.
std::vector<const kit::EntityDescription*> CourseBook::tables() {
  return {&weekTable().description(), &homeworkTable().description(), &answerTable().description()};
}

// Holds only a reference: the database must outlive the book.
CourseBook::CourseBook(SchoolDatabase& database) : database_(database) {}

CourseBook::~CourseBook() = default;

// Answers are not counted; only weeks and tasks decide emptiness.
bool CourseBook::isEmpty() const {
  return database_.read([](kit::Store& store) {
    return store.count(weekTable().description()) == 0 && store.count(homeworkTable().description()) == 0;
  });
}

// Every row of the three lists is inserted in one write and handed together to saveOrDrop, whose
// result is the call's result.
kit::Result<void> CourseBook::insert(const std::vector<SchoolWeek>& weeks, const std::vector<Homework>& tasks,
                                     const std::vector<HomeworkAnswer>& answers) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    for (const auto& week : weeks) rows.push_back(weekTable().insert(store, week));
    for (const auto& task : tasks) rows.push_back(homeworkTable().insert(store, task));
    for (const auto& answer : answers) rows.push_back(answerTable().insert(store, answer));
    return saveOrDrop(store, rows);
  });
}

// The kind is matched by its int value, the form its integer32 column stores. An absent week gives
// an empty array, not an error.
kit::Value CourseBook::week(WeekKind kind, RecordId kindergartenId, const std::string& monday) const {
  return database_.read([&](kit::Store& store) {
    const auto row = store.findFirst(
        weekTable().description(),
        {"kind == %@ and kindergarten_id == %@ and monday == %@", static_cast<int>(kind), kindergartenId, monday});
    return row ? weekTable().from(*row).rows : kit::Value::array();
  });
}

HomeworkPage CourseBook::tasks(RecordId classId, RecordId readerId, double listedAt, long long page,
                               const MediaAddresses& media) const {
  return database_.read([&](kit::Store& store) {
    // A class gets a task or two a week: reading its list whole is cheap.
    const auto rows = store.fetch(kit::FetchRequest(homeworkTable().description())
                                      .where({"class_id == %@ and added_at <= %@", classId, wholeSeconds(listedAt)})
                                      .sortBy({{"added_at", false}, {"id", false}}));
    HomeworkPage result;
    // A page out of range gives an empty slice, so page 0 or a page past the end yields no rows
    // and hasNext false. For example, 23 tasks on page 3 give rows 20 to 23 with hasNext false.
    const auto slice = PageSlice::of(rows.size(), page, kTaskPageSize);
    result.hasNext = slice.hasNext;
    // One formatter serves the whole page and is reused for every task's add_time.
    const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    for (auto index = slice.first; index < slice.last; ++index) {
      const Homework task = homeworkTable().from(*rows[index]);
      // One lookup per task shown, at most kTaskPageSize of them, and only for the reader's own
      // answer.
      const auto answer =
          store.findFirst(answerTable().description(), {"homework_id == %@ and account_id == %@", task.id, readerId});
      result.rows.push_back(
          homeworkJson(task, answer ? answerJson(answerTable().from(*answer), media) : kit::Value(""), format, media));
    }
    return result;
  });
}

// A copy of the task, or nullopt when no row has that id.
std::optional<Homework> CourseBook::homework(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Homework> {
    const auto row = store.findFirst(homeworkTable().description(), {"id == %@", id});
    if (!row) return std::nullopt;
    return homeworkTable().from(*row);
  });
}

AnswerOutcome CourseBook::addAnswer(HomeworkAnswer& answer) {
  return database_.write([&](kit::Store& store) {
    // The count and the insert run inside the same write call, so the one-answer rule is checked
    // where the answer is added.
    if (store.count(answerTable().description(),
                    {"homework_id == %@ and account_id == %@", answer.homeworkId, answer.accountId})) {
      return AnswerOutcome::alreadyAnswered;
    }
    // insertWithNextId gives the answer its id. On success the caller's answer is replaced with
    // the stored one, so answerJson can show the new id.
    const auto added = insertWithNextId(store, answerTable(), answer);
    if (!added) return AnswerOutcome::failed;
    answer = *added;
    return AnswerOutcome::added;
  });
}

DeleteOutcome CourseBook::deleteAnswer(RecordId answerId, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    // The checks run in order: missing, another account's, then already reviewed (a comment or
    // score present). Only after all three does the row go.
    const auto row = store.findFirst(answerTable().description(), {"id == %@", answerId});
    if (!row) return DeleteOutcome::notFound;
    const HomeworkAnswer answer = answerTable().from(*row);
    if (answer.accountId != accountId) return DeleteOutcome::notOwn;
    if (answer.isReviewed()) return DeleteOutcome::reviewed;
    store.deleteRow(row);
    // A save reporting false gives failed rather than deleted.
    return store.save() ? DeleteOutcome::deleted : DeleteOutcome::failed;
  });
}

// The answer object shown under a task's replay and returned by addwork as data_s; ids go out as
// text, and add_time is formatted to the second.
kit::Value CourseBook::answerJson(const HomeworkAnswer& answer, const MediaAddresses& media) {
  const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
  return {{"id", std::to_string(answer.id)},
          {"homework_id", std::to_string(answer.homeworkId)},
          {"add_time", format.stringFromDate(answer.addedAt)},
          {"hand_content", answer.handContent},
          {"piclist", media.ofList(answer.piclist)},
          {"comment", answer.comment},
          {"score", answer.score},
          {"teacher_name", answer.teacherName}};
}

}  // namespace school
