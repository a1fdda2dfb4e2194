#include "server/schoolday/CourseBook.h"
#include "server/circles/FeedRows.h"

#include <algorithm>
#include <cmath>

#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/foundation/DateFormatter.h"
#include "server/routing/PageSlice.h"
#include "server/store/SchoolDatabase.h"

namespace school {
namespace {

using kit::AttributeType;

const kit::EntityDescription& weekEntity() {
  static const kit::EntityDescription description("SchoolWeek",
                                                  {{"kind", AttributeType::integer32},
                                                   {"kindergarten_id", AttributeType::integer64},
                                                   {"monday", AttributeType::text},
                                                   {"rows", AttributeType::text}},
                                                  {{{"kind", "kindergarten_id", "monday"}}});
  return description;
}

const kit::EntityDescription& homeworkEntity() {
  static const kit::EntityDescription description("Homework",
                                                  {{"id", AttributeType::integer64},
                                                   {"class_id", AttributeType::integer64},
                                                   {"date", AttributeType::text},
                                                   {"content", AttributeType::text},
                                                   {"teacher_name", AttributeType::text},
                                                   {"adder_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64},
                                                   {"piclist", AttributeType::text}},
                                                  {{{"id"}}, {{"class_id"}}});
  return description;
}

const kit::EntityDescription& answerEntity() {
  static const kit::EntityDescription description("HomeworkAnswer",
                                                  {{"id", AttributeType::integer64},
                                                   {"homework_id", AttributeType::integer64},
                                                   {"account_id", AttributeType::integer64},
                                                   {"added_at", AttributeType::integer64},
                                                   {"hand_content", AttributeType::text},
                                                   {"piclist", AttributeType::text},
                                                   {"comment", AttributeType::text},
                                                   {"score", AttributeType::text},
                                                   {"teacher_name", AttributeType::text}},
                                                  {{{"id"}}, {{"homework_id", "account_id"}}});
  return description;
}

kit::Value arrayFrom(const std::string& text) {
  kit::Value parsed = kit::Value::parse(text, nullptr, false);
  return parsed.is_array() ? parsed : kit::Value::array();
}

void fill(kit::Row& row, const SchoolWeek& week) {
  row.setInteger("kind", static_cast<int>(week.kind));
  row.setInteger("kindergarten_id", week.kindergartenId);
  row.setText("monday", week.monday);
  row.setText("rows", week.rows.dump());
}

void fill(kit::Row& row, const Homework& task) {
  row.setInteger("id", task.id);
  row.setInteger("class_id", task.classId);
  row.setText("date", task.date);
  row.setText("content", task.content);
  row.setText("teacher_name", task.teacherName);
  row.setInteger("adder_id", task.adderId);
  row.setInteger("added_at", wholeSeconds(task.addedAt));
  row.setText("piclist", task.piclist.dump());
}

void fill(kit::Row& row, const HomeworkAnswer& answer) {
  row.setInteger("id", answer.id);
  row.setInteger("homework_id", answer.homeworkId);
  row.setInteger("account_id", answer.accountId);
  row.setInteger("added_at", wholeSeconds(answer.addedAt));
  row.setText("hand_content", answer.handContent);
  row.setText("piclist", answer.piclist.dump());
  row.setText("comment", answer.comment);
  row.setText("score", answer.score);
  row.setText("teacher_name", answer.teacherName);
}

Homework homeworkFrom(const kit::Row& row) {
  Homework task;
  task.id = row.integer("id");
  task.classId = row.integer("class_id");
  task.date = row.text("date");
  task.content = row.text("content");
  task.teacherName = row.text("teacher_name");
  task.adderId = row.integer("adder_id");
  task.addedAt = static_cast<double>(row.integer("added_at"));
  task.piclist = arrayFrom(row.text("piclist"));
  return task;
}

HomeworkAnswer answerFrom(const kit::Row& row) {
  HomeworkAnswer answer;
  answer.id = row.integer("id");
  answer.homeworkId = row.integer("homework_id");
  answer.accountId = row.integer("account_id");
  answer.addedAt = static_cast<double>(row.integer("added_at"));
  answer.handContent = row.text("hand_content");
  answer.piclist = arrayFrom(row.text("piclist"));
  answer.comment = row.text("comment");
  answer.score = row.text("score");
  answer.teacherName = row.text("teacher_name");
  return answer;
}

// The task fields the application's task record reads, texts as the rest of the API writes them.
kit::Value homeworkJson(const Homework& task, const kit::Value& replay, const kit::DateFormatter& format) {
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
          {"piclist", task.piclist},
          {"replay", replay}};
}

bool saveOrForget(kit::Store& store, const std::vector<std::shared_ptr<kit::Row>>& rows) {
  if (store.save()) return true;
  for (const auto& row : rows) store.deleteRow(row);  // unsaved rows must not ride on a later save
  return false;
}

}  // namespace

std::vector<const kit::EntityDescription*> CourseBook::tables() {
  return {&weekEntity(), &homeworkEntity(), &answerEntity()};
}

CourseBook::CourseBook(SchoolDatabase& database) : database_(database) {}

CourseBook::~CourseBook() = default;

bool CourseBook::isEmpty() const {
  return database_.read(
      [](kit::Store& store) { return store.count(weekEntity()) == 0 && store.count(homeworkEntity()) == 0; });
}

bool CourseBook::insert(const std::vector<SchoolWeek>& weeks, const std::vector<Homework>& tasks,
                        const std::vector<HomeworkAnswer>& answers) {
  return database_.write([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    const auto add = [&](const kit::EntityDescription& entity, const auto& record) {
      rows.push_back(store.insert(entity));
      fill(*rows.back(), record);
    };
    for (const auto& week : weeks) add(weekEntity(), week);
    for (const auto& task : tasks) add(homeworkEntity(), task);
    for (const auto& answer : answers) add(answerEntity(), answer);
    return saveOrForget(store, rows);
  });
}

kit::Value CourseBook::week(WeekKind kind, RecordId kindergartenId, const std::string& monday) const {
  return database_.read([&](kit::Store& store) {
    const auto row = store.findFirst(weekEntity(), {"kind == %@ and kindergarten_id == %@ and monday == %@",
                                                    static_cast<int>(kind), kindergartenId, monday});
    return row ? arrayFrom(row->text("rows")) : kit::Value::array();
  });
}

HomeworkPage CourseBook::tasks(RecordId classId, RecordId readerId, double listedAt, long long page) const {
  return database_.read([&](kit::Store& store) {
    // A class gets a task or two a week: reading its list whole is cheap.
    const auto rows = store.fetch(kit::FetchRequest(homeworkEntity())
                                      .where({"class_id == %@ and added_at <= %@", classId, wholeSeconds(listedAt)})
                                      .sortBy({{"added_at", false}, {"id", false}}));
    HomeworkPage result;
    const auto slice = PageSlice::of(rows.size(), page, kTaskPageSize);
    result.hasNext = slice.hasNext;
    const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
    for (auto index = slice.first; index < slice.last; ++index) {
      const Homework task = homeworkFrom(*rows[index]);
      const auto answer =
          store.findFirst(answerEntity(), {"homework_id == %@ and account_id == %@", task.id, readerId});
      result.rows.push_back(homeworkJson(task, answer ? answerJson(answerFrom(*answer)) : kit::Value(""), format));
    }
    return result;
  });
}

std::optional<Homework> CourseBook::homework(RecordId id) const {
  return database_.read([&](kit::Store& store) -> std::optional<Homework> {
    const auto row = store.findFirst(homeworkEntity(), {"id == %@", id});
    if (!row) return std::nullopt;
    return homeworkFrom(*row);
  });
}

AnswerOutcome CourseBook::addAnswer(HomeworkAnswer& answer) {
  return database_.write([&](kit::Store& store) {
    if (store.count(answerEntity(), {"homework_id == %@ and account_id == %@", answer.homeworkId, answer.accountId})) {
      return AnswerOutcome::alreadyAnswered;
    }
    const auto newest = store.fetch(kit::FetchRequest(answerEntity()).sortBy("id", false).limit(1));
    answer.id = newest.empty() ? 1 : newest.front()->integer("id") + 1;
    const auto row = store.insert(answerEntity());
    fill(*row, answer);
    return saveOrForget(store, {row}) ? AnswerOutcome::added : AnswerOutcome::failed;
  });
}

DeleteOutcome CourseBook::deleteAnswer(RecordId answerId, RecordId accountId) {
  return database_.write([&](kit::Store& store) {
    const auto row = store.findFirst(answerEntity(), {"id == %@", answerId});
    if (!row) return DeleteOutcome::notFound;
    const HomeworkAnswer answer = answerFrom(*row);
    if (answer.accountId != accountId) return DeleteOutcome::notOwn;
    if (answer.isReviewed()) return DeleteOutcome::reviewed;
    store.deleteRow(row);
    return store.save() ? DeleteOutcome::deleted : DeleteOutcome::failed;
  });
}

kit::Value CourseBook::answerJson(const HomeworkAnswer& answer) {
  const kit::DateFormatter format("yyyy-MM-dd HH:mm:ss");
  return {{"id", std::to_string(answer.id)},
          {"homework_id", std::to_string(answer.homeworkId)},
          {"add_time", format.stringFromDate(answer.addedAt)},
          {"hand_content", answer.handContent},
          {"piclist", answer.piclist},
          {"comment", answer.comment},
          {"score", answer.score},
          {"teacher_name", answer.teacherName}};
}

}  // namespace school
