#include "schoolday/week/SchoolWeekApi.h"

#include "core/api/PmrReply.h"
#include "core/text/Utf8Text.h"
#include "feeds/FeedsApi.h"

PmrApi::Call SchoolWeekApi::courseLists(long offset) { return {"/Course/Lists", {{"page", std::to_string(offset)}}}; }

PmrApi::Call SchoolWeekApi::foodLists(long offset) { return {"/food/lists", {{"page", std::to_string(offset)}}}; }

PmrApi::Call SchoolWeekApi::worklist(int page, const std::string& refreshTime) {
  return {"/course/worklist", {{"page", std::to_string(page)}, {"refresh_time", refreshTime}}};
}

PmrApi::Call SchoolWeekApi::delhand(const std::string& handId) { return {"/Course/delhand", {{"hand_id", handId}}}; }

PmrApi::Call SchoolWeekApi::addwork(const std::string& handContent, const std::string& homeworkId,
                                    const std::vector<std::string>& photoKeys) {
  kit::Value params = {
      {"hand_content", std::string(Utf8Text::trimmed(handContent))}, {"homework_id", homeworkId}, {"res_type", "0"}};
  if (!photoKeys.empty()) params["reslist"] = kit::Value(photoKeys).dump();
  return {"/Course/addwork", params};
}

WorkPage SchoolWeekApi::workPage(const kit::Value& reply) {
  WorkPage page;
  page.refresh_time = PmrReply::text(reply, "refresh_time");
  for (const auto& task : PmrReply::dataArray(reply)) page.works.push_back(CourseWork::saveHomeWork(task));
  if (const std::string isNext = PmrReply::text(reply, "isNext"); !isNext.empty()) page.isNext = isNext == "1";
  return page;
}

kit::Value SchoolWeekApi::answer(const kit::Value& reply) { return PmrReply::field(reply, "data_s"); }

PictureWeek SchoolWeekApi::pictureWeek(const kit::Value& entry) {
  return {.remark = PmrReply::text(entry, "remark"), .pictures = FeedsApi::mediaPaths(PmrReply::field(entry, "res"))};
}
