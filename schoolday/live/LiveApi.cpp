#include "schoolday/live/LiveApi.h"

PmrApi::Call LiveApi::lists() { return {"/Live/lists", kit::Value::object()}; }

PmrApi::Call LiveApi::lookState(const std::string& id, const std::string& liveId) {
  return {"/Live/lookState", {{"id", id}, {"live_id", liveId}}};
}

PmrApi::Call LiveApi::errorcode(const kit::Value& report) { return {"/live/errorcode", report}; }
