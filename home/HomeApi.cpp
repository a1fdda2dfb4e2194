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

PmrApi::Call HomeApi::mailboxLists(int page) { return {"/mailbox/lists", {{"page", std::to_string(page)}}}; }

PmrApi::Call HomeApi::mailboxDelete(const std::string& mailboxId) {
  return {"/mailbox/delete", {{"mailbox_id", mailboxId}}};
}

PmrApi::Call HomeApi::mailboxAddmail(const std::string& content) {
  return {"/mailbox/addmail", {{"content", content}}};
}

PmrApi::Call HomeApi::remindLists(int page) { return {"/remind/lists", {{"page", std::to_string(page)}}}; }

PmrApi::Call HomeApi::remindDelete(const std::string& remindId) {
  return {"/remind/delete", {{"remind_id", remindId}}};
}

PmrApi::Call HomeApi::remindAdd(const std::string& content, const std::string& remindTime) {
  return {"/remind/add", {{"content", content}, {"remind_time", remindTime}}};
}
