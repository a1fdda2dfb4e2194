#include "home/HomeApi.h"

#include <optional>
#include <string>
#include <utility>

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"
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

NoticePage HomeApi::noticePage(const kit::Value& reply, bool firstPage) {
  if (firstPage) NoticeModel::deleteGTid(PmrReply::dataArray(reply));
  NoticePage page;
  page.total = PmrReply::total(reply);
  page.notices = PmrReply::recordsOf(reply, &NoticeModel::saveNotice);
  return page;
}

std::vector<Letter> HomeApi::letters(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& row) {
    // Only a missing, null or blank answer is none; any other shows its block, "null" as empty.
    std::optional<std::string> answer;
    if (const kit::Value& written = PmrReply::field(row, "reply"); !FuncPublic::isEmpty(written)) {
      answer = FuncPublic::objTostr(written);
    }
    return Letter{.id = PmrReply::text(row, "id"),
                  .content = PmrReply::text(row, "content"),
                  .add_time = PmrReply::text(row, "add_time"),
                  .reply = std::move(answer)};
  });
}

std::vector<Reminder> HomeApi::reminders(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& row) {
    return Reminder{.id = PmrReply::text(row, "id"),
                    .content = PmrReply::text(row, "content"),
                    .add_time = PmrReply::text(row, "add_time"),
                    .remind_time = PmrReply::text(row, "remind_time"),
                    .state = PmrReply::integer(row, "state"),
                    .confirm_acc_name = PmrReply::text(row, "confirm_acc_name")};
  });
}

std::string HomeApi::remindDeleted(const kit::Value& reply) { return PmrReply::text(reply, "data"); }

Kindergarten HomeApi::kindergartenPage(const kit::Value& reply) {
  const kit::Value data = PmrReply::dataDictionary(reply);
  return {
      .name = PmrReply::text(data, "name"), .url = PmrReply::text(data, "url"), .logo = PmrReply::text(data, "logo")};
}

std::string HomeApi::externalLink(const kit::Value& reply) { return PmrReply::text(reply, "data"); }

kit::Value HomeApi::advertData(const kit::Value& reply) { return PmrReply::dataDictionary(reply); }

SchoolCard HomeApi::schoolCard(const kit::Value& schoolInfo) {
  const auto text = [&schoolInfo](const char* key) { return PmrReply::text(schoolInfo, key); };
  return {.id = text("id"),
          .name = text("name"),
          .class_name = text("class_name"),
          .kid_name = text("kid_name"),
          .kid_birthday = text("kid_birthday"),
          .kid_sex = text("kid_sex"),
          .kid_headerpic = text("kid_headerpic")};
}

PushMessage HomeApi::pushMessage(services::Message message) {
  PushMessage push{.message = std::move(message), .extension = std::nullopt};
  if (const kit::Value& ext = push.message.content.ext; ext.is_object()) {
    push.extension = PushMessage::Extension{.code = static_cast<int>(PmrReply::integer(ext, "code")),
                                            .title = PmrReply::text(ext, "title"),
                                            .res = PmrReply::text(ext, "res")};
  }
  return push;
}

WebMessage HomeApi::webMessage(const kit::Value& message) {
  return {.time = PmrReply::text(message, "time"), .content = PmrReply::text(message, "content")};
}
