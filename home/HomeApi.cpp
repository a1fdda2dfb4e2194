#include "home/HomeApi.h"

#include <string>

#include "core/records/UserData.h"

PmrApi::Call HomeApi::noticeLists(int page) { return {"/notice/lists", {{"page", std::to_string(page)}}}; }

PmrApi::Call HomeApi::noticeRead(std::int64_t noticeId) {
  return {"/notice/read", {{"account_id", UserData::getUserID()}, {"id", std::to_string(noticeId)}}};
}

PmrApi::Call HomeApi::externalLinks() { return {"/ExternalLinks", {{"name", "beva"}}}; }
