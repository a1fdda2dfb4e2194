#include "home/HomeApi.h"

#include <string>

#include "core/records/UserData.h"

PmrApi::Call HomeApi::noticeLists(int page) { return {"/notice/lists", {{"page", std::to_string(page)}}}; }

PmrApi::Call HomeApi::noticeRead(std::int64_t noticeId) {
  return {"/notice/read", {{"account_id", UserData::getUserID()}, {"id", std::to_string(noticeId)}}};
}

PmrApi::Call HomeApi::advertLists() { return {"/advert/lists", kit::Value::object()}; }

PmrApi::Call HomeApi::kindergarten(const std::string& kindergartenId) {
  return {"/Kindergarten", {{"kindergarten_id", kindergartenId}}};
}

PmrApi::Call HomeApi::externalLinks() { return {"/ExternalLinks", {{"name", "beva"}}}; }
