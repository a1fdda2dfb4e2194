/*
 * Builds the PmrApi::Call values (a path and string parameters) for the school day's endpoints,
 * and turns their replies into plain structs. Page numbers and the confirm flag are sent as
 * strings. The list readers go through PmrReply::recordsOf with a lambda per entry, and single
 * fields are read with PmrReply::text and integer. signDayRecord takes the day's dictionary,
 * copies its gate list, and fills the pick-up and leave parts only when filledDictionary finds a
 * non-empty object under their keys.
 */
#include "schoolday/SchooldayApi.h"

#include <string>

#include "core/api/PmrReply.h"
#include "core/helpers/FuncPublic.h"

namespace {

// A report or a leave shows only when its dictionary has fields.
const kit::Value* filledDictionary(const kit::Value& record, const char* key) {
  // The returned pointer refers into `record`, so it is valid only while that value lives. It is
  // null when the key holds a non-object or an empty object.
  const kit::Value& part = PmrReply::field(record, key);
  return part.is_object() && !part.empty() ? &part : nullptr;
}

}  // namespace

// The date is sent as given; the caller chooses its format.
PmrApi::Call SchooldayApi::signLists(const std::string& date) { return {"/sign/lists", {{"date", date}}}; }

// This request carries no parameters, only an empty object.
PmrApi::Call SchooldayApi::signRanklist() { return {"/sign/ranklist", kit::Value::object()}; }

PmrApi::Call SchooldayApi::signDetail(const std::string& date) { return {"/sign/detail", {{"date", date}}}; }

// The page number is sent as its decimal string, so page 0 becomes "0".
PmrApi::Call SchooldayApi::signLogs(const std::string& date, int page) {
  return {"/sign/logs", {{"date", date}, {"page", std::to_string(page)}}};
}

PmrApi::Call SchooldayApi::addleave(const std::string& content, const std::string& startTime,
                                    const std::string& endTime) {
  return {"/sign/addleave", {{"content", content}, {"start_time", startTime}, {"end_time", endTime}}};
}

PmrApi::Call SchooldayApi::addInstead(const std::string& content, const std::string& insteadMan,
                                      const std::string& insteadTel, bool needConfirm) {
  // needConfirm travels as "1" or "0".
  return {"/sign/addInstead",
          {{"content", content},
           {"instead_man", insteadMan},
           {"instead_tel", insteadTel},
           {"need_confirm", needConfirm ? "1" : "0"}}};
}

// The leave and instead lists differ only in path; both send the 1-based page as a string.
PmrApi::Call SchooldayApi::leave(int page) { return {"/sign/leave", {{"page", std::to_string(page)}}}; }

PmrApi::Call SchooldayApi::instead(int page) { return {"/sign/instead", {{"page", std::to_string(page)}}}; }

std::vector<SignDay> SchooldayApi::signDays(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& entry) {
    // hasRecord is true when the entry converts to a non-empty dictionary. QDViewController opens
    // a day's detail only for such days.
    return SignDay{.flag = PmrReply::text(entry, "flag"), .hasRecord = !FuncPublic::objToDic(entry).empty()};
  });
}

std::vector<SignRank> SchooldayApi::signRanks(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& entry) {
    return SignRank{.name = PmrReply::text(entry, "name"),
                    .headerpic = PmrReply::text(entry, "headerpic"),
                    .sex = PmrReply::text(entry, "sex")};
  });
}

SignDayRecord SchooldayApi::signDayRecord(const kit::Value& reply) {
  // The day's data dictionary is copied here, and every field below is read from that copy.
  const kit::Value day = PmrReply::dataDictionary(reply);
  SignDayRecord record;
  // Each element of the "sign" array becomes one gate entry, kept in reply order.
  for (const auto& gate : FuncPublic::objToArray(PmrReply::field(day, "sign"))) {
    record.sign.push_back({.categ = PmrReply::text(gate, "categ"),
                           .sign_time = PmrReply::text(gate, "sign_time"),
                           .sign_pic = PmrReply::text(gate, "sign_pic")});
  }
  // When "daijie" is absent, not an object or empty, record.daijie is left as the default
  // SignDayRecord gives it.
  if (const kit::Value* report = filledDictionary(day, "daijie")) {
    const auto text = [report](const char* key) { return PmrReply::text(*report, key); };
    // Only state is read as an integer; every other field is read as text.
    record.daijie = PickupReport{.state = PmrReply::integer(*report, "state"),
                                 .content = text("content"),
                                 .instead_man = text("instead_man"),
                                 .instead_tel = text("instead_tel"),
                                 .teacher_name = text("teacher_name"),
                                 .confirm_pic = text("confirm_pic")};
  }
  // The leave part follows the same rule under the "qingjia" key.
  if (const kit::Value* leave = filledDictionary(day, "qingjia")) {
    const auto text = [leave](const char* key) { return PmrReply::text(*leave, key); };
    record.qingjia = LeaveRecord{.state = PmrReply::integer(*leave, "state"),
                                 .content = text("content"),
                                 .start_time = text("start_time"),
                                 .end_time = text("end_time"),
                                 .teacher_name = text("teacher_name")};
  }
  // The remark is read from the "buzhu" field as it comes, without the object check used for the
  // two parts above.
  record.teacher_remark = PmrReply::text(PmrReply::field(day, "buzhu"), "teacher_remark");
  return record;
}

std::vector<CardLogEntry> SchooldayApi::cardLog(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& entry) {
    return CardLogEntry{.do_time = PmrReply::text(entry, "do_time"),
                        .card_no = PmrReply::text(entry, "card_no"),
                        .pic = PmrReply::text(entry, "pic")};
  });
}

// Leave and pick-up rows share one struct, and every row fills all of its fields from the same
// keys.
std::vector<RequestRecord> SchooldayApi::requests(const kit::Value& reply) {
  return PmrReply::recordsOf(reply, [](const kit::Value& row) {
    const auto text = [&row](const char* key) { return PmrReply::text(row, key); };
    return RequestRecord{.id = text("id"),
                         .add_time = text("add_time"),
                         .state = PmrReply::integer(row, "state"),
                         .content = text("content"),
                         .teacher_name = text("teacher_name"),
                         .start_time = text("start_time"),
                         .end_time = text("end_time"),
                         .instead_man = text("instead_man"),
                         .instead_tel = text("instead_tel"),
                         .confirm_pic = text("confirm_pic")};
  });
}
