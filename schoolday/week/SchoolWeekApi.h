#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/api/PmrApi.h"
#include "schoolday/course/CourseDay.h"
#include "schoolday/course/HomeworkAnswer.h"
#include "schoolday/course/WorkPage.h"
#include "schoolday/menu/MenuDay.h"
#include "schoolday/week/PictureWeek.h"
#include "schoolday/week/PublishedWeek.h"

// The school week's requests of the school API, for PmrRequest::postUrl, and the readers of what
// the screens keep of their replies.
class SchoolWeekApi {
 public:
  // "/Course/Lists": the course week `offset` weeks from this one (-1 the week before).
  static PmrApi::Call courseLists(long offset);
  // "/food/lists": the menu week, counted as the course weeks are.
  static PmrApi::Call foodLists(long offset);
  // "/course/worklist": one page of the class's tasks, `page` counted from 1; `refreshTime` is the
  // last reply's "refresh_time", empty before the first.
  static PmrApi::Call worklist(int page, const std::string& refreshTime);
  // "/Course/delhand": deletes the user's answer.
  static PmrApi::Call delhand(const std::string& handId);
  // "/Course/addwork": answers a task with its text (trimmed here) and the object keys of its
  // photos in photo order; without photos no "reslist" is sent.
  static PmrApi::Call addwork(const std::string& handContent, const std::string& homeworkId,
                              const std::vector<std::string>& photoKeys);

  // "/course/worklist": the page's tasks, each stored.
  static WorkPage workPage(const kit::Value& reply);
  // "/Course/addwork": the new answer ("data_s") as it came, for the task's "replay".
  static kit::Value answer(const kit::Value& reply);
  // "/Course/Lists" and "/food/lists": the week as published, none when "data" has no entries.
  static std::optional<PublishedWeek> publishedWeek(const kit::Value& reply);
  // The first entry of a week published as pictures: its "remark" and the paths of its "res".
  static PictureWeek pictureWeek(const kit::Value& entry);
  // The day rows of a course week as the reply sent and the week cache keeps them, in order.
  static std::vector<CourseDay> courseDays(const kit::Value& rows);
  // A task's "replay" as it came: the answer, none when it is no dictionary with entries.
  static std::optional<HomeworkAnswer> homeworkAnswer(const kit::Value& replay);
  // One day row of a menu week as the reply sent and the week cache keeps it.
  static MenuDay menuDay(const kit::Value& day);

 private:
  SchoolWeekApi() = delete;
};
