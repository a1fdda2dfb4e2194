/*
 * Builds the calls (a path plus form fields) for the course, menu and task requests, and reads
 * their replies into plain records through the PmrReply field accessors. publishedWeek is the
 * entry point for a week reply. Its day rows are later read by courseDays or menuDay, and its
 * entries by pictureWeek. Missing keys are left to PmrReply and are not checked again here.
 */
#include "schoolday/week/SchoolWeekApi.h"

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"
#include "core/text/Utf8Text.h"
#include "feeds/FeedsApi.h"

// The offset counts weeks from the current one but travels as "page", so -1 sends page "-1".
PmrApi::Call SchoolWeekApi::courseLists(long offset) { return {"/Course/Lists", {{"page", std::to_string(offset)}}}; }

PmrApi::Call SchoolWeekApi::foodLists(long offset) { return {"/food/lists", {{"page", std::to_string(offset)}}}; }

PmrApi::Call SchoolWeekApi::worklist(int page, const std::string& refreshTime) {
  return {"/course/worklist", {{"page", std::to_string(page)}, {"refresh_time", refreshTime}}};
}

PmrApi::Call SchoolWeekApi::delhand(const std::string& handId) { return {"/Course/delhand", {{"hand_id", handId}}}; }

PmrApi::Call SchoolWeekApi::addwork(const std::string& handContent, const std::string& homeworkId,
                                    const std::vector<std::string>& photoKeys) {
  // "res_type" is always "0", and the answer text is trimmed before it is sent.
  kit::Value params = {
      {"hand_content", std::string(Utf8Text::trimmed(handContent))}, {"homework_id", homeworkId}, {"res_type", "0"}};
  // The photo keys travel as one JSON text of the list, so ["a","b"] is sent as the string
  // "[\"a\",\"b\"]".
  if (!photoKeys.empty()) params["reslist"] = kit::Value(photoKeys).dump();
  return {"/Course/addwork", params};
}

WorkPage SchoolWeekApi::workPage(const kit::Value& reply) {
  WorkPage page;
  page.refresh_time = PmrReply::text(reply, "refresh_time");
  page.works = PmrReply::recordsOf(reply, &CourseWork::saveHomeWork);
  // isNext is set only when the reply carries a non-empty value. An absent value keeps the
  // WorkPage default, and any value other than "1" means there is no next page.
  if (const std::string isNext = PmrReply::text(reply, "isNext"); !isNext.empty()) page.isNext = isNext == "1";
  return page;
}

kit::Value SchoolWeekApi::answer(const kit::Value& reply) { return PmrReply::field(reply, "data_s"); }

std::optional<PublishedWeek> SchoolWeekApi::publishedWeek(const kit::Value& reply) {
  kit::Value entries = PmrReply::dataArray(reply);
  // An empty "data" gives no week, which WeekSchedule::takeReply treats as nothing published.
  if (entries.empty()) return std::nullopt;
  const kit::Value& first = entries.front();
  // Only the first entry decides the type, Monday and day rows. The whole list is kept as entries,
  // because a picture week is read from it later.
  return PublishedWeek{.type = static_cast<long>(PmrReply::integer(first, "type")),
                       .monday = PmrReply::text(first, "mon_date"),
                       .dayRows = FuncPublic::objToArray(PmrReply::field(first, "date")),
                       .entries = std::move(entries)};
}

PictureWeek SchoolWeekApi::pictureWeek(const kit::Value& entry) {
  return {.remark = PmrReply::text(entry, "remark"), .pictures = FeedsApi::mediaPaths(PmrReply::field(entry, "res"))};
}

std::vector<CourseDay> SchoolWeekApi::courseDays(const kit::Value& rows) {
  std::vector<CourseDay> days;
  for (const auto& day : FuncPublic::objToArray(rows)) {
    const auto text = [&day](const char* key) { return PmrReply::text(day, key); };
    std::optional<std::string> homework;
    // The homework stays unset unless "homework" is a non-empty dictionary, so a day without a
    // task differs from a task with empty content.
    if (const kit::Value& task = PmrReply::field(day, "homework"); task.is_object() && !task.empty()) {
      homework = PmrReply::text(task, "content");
    }
    days.push_back({.date = text("date"),
                    .shang = text("shang"),
                    .xia = text("xia"),
                    .shang_img = text("shang_img"),
                    .xia_img = text("xia_img"),
                    .homework = std::move(homework)});
  }
  return days;
}

std::optional<HomeworkAnswer> SchoolWeekApi::homeworkAnswer(const kit::Value& replay) {
  // A reply that is not a dictionary, or has no keys, means the task has no answer yet.
  if (!replay.is_object() || replay.empty()) return std::nullopt;
  const auto text = [&replay](const char* key) { return PmrReply::text(replay, key); };
  return HomeworkAnswer{.id = text("id"),
                        .hand_content = text("hand_content"),
                        .add_time = text("add_time"),
                        .pictures = FeedsApi::mediaPaths(PmrReply::field(replay, "piclist")),
                        .teacher_name = text("teacher_name"),
                        .comment = text("comment"),
                        .score = text("score")};
}

MenuDay SchoolWeekApi::menuDay(const kit::Value& day) {
  const auto text = [&day](const std::string& key) { return PmrReply::text(day, key); };
  // Dinner has no extra meal, so its extra keys are never read.
  const auto meal = [&text](const std::string& time, bool hasExtra) {
    // Keys are built from the meal prefix: "wu" reads "wu", "wu_plus", "wu_img" and "wu_plus_img".
    // With hasExtra false, both extra fields stay empty.
    return MenuMeal{.meal = text(time),
                    .extra = hasExtra ? text(time + "_plus") : "",
                    .picture = text(time + "_img"),
                    .extraPicture = hasExtra ? text(time + "_plus_img") : ""};
  };
  return {
      .date = text("date"), .breakfast = meal("zao", true), .lunch = meal("wu", true), .dinner = meal("wan", false)};
}
