#include "schoolday/SchooldayApi.h"

#include <string>

PmrApi::Call SchooldayApi::signLists(const std::string& date) { return {"/sign/lists", {{"date", date}}}; }

PmrApi::Call SchooldayApi::signRanklist() { return {"/sign/ranklist", kit::Value::object()}; }

PmrApi::Call SchooldayApi::signDetail(const std::string& date) { return {"/sign/detail", {{"date", date}}}; }

PmrApi::Call SchooldayApi::signLogs(const std::string& date, int page) {
  return {"/sign/logs", {{"date", date}, {"page", std::to_string(page)}}};
}
