#include "schoolday/SchooldayApi.h"

#include <string>

PmrApi::Call SchooldayApi::signLists(const std::string& date) { return {"/sign/lists", {{"date", date}}}; }

PmrApi::Call SchooldayApi::signRanklist() { return {"/sign/ranklist", kit::Value::object()}; }

PmrApi::Call SchooldayApi::signDetail(const std::string& date) { return {"/sign/detail", {{"date", date}}}; }

PmrApi::Call SchooldayApi::signLogs(const std::string& date, int page) {
  return {"/sign/logs", {{"date", date}, {"page", std::to_string(page)}}};
}

PmrApi::Call SchooldayApi::addleave(const std::string& content, const std::string& startTime,
                                    const std::string& endTime) {
  return {"/sign/addleave", {{"content", content}, {"start_time", startTime}, {"end_time", endTime}}};
}

PmrApi::Call SchooldayApi::addInstead(const std::string& content, const std::string& insteadMan,
                                      const std::string& insteadTel, bool needConfirm) {
  return {"/sign/addInstead",
          {{"content", content},
           {"instead_man", insteadMan},
           {"instead_tel", insteadTel},
           {"need_confirm", needConfirm ? "1" : "0"}}};
}

PmrApi::Call SchooldayApi::leave(int page) { return {"/sign/leave", {{"page", std::to_string(page)}}}; }

PmrApi::Call SchooldayApi::instead(int page) { return {"/sign/instead", {{"page", std::to_string(page)}}}; }
