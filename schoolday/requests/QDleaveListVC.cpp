/*
 * Turns the shared request list into the leave history: pages come from SchooldayApi::leave, and
 * each record becomes a card whose state word and color follow done(), with its start and end
 * days.
 */
#include "schoolday/requests/QDleaveListVC.h"

#include <string>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "schoolday/SchooldayApi.h"

QDleaveListVC::QDleaveListVC() { setTitle("请假记录"); }

PmrApi::Call QDleaveListVC::pageCall(int page) const { return SchooldayApi::leave(page); }

RequestCard QDleaveListVC::cardOf(const RequestRecord& record) const {
  const auto day = [](const std::string& date) { return FuncPublic::strToDate(date, "yyyy-MM-dd"); };
  const bool approved = record.done();
  RequestCard card;
  card.day = day(record.add_time);
  card.title = "请假信息";
  card.titleFontSize = 14;
  card.state = approved ? "已批准" : "待批准";
  card.stateColor = approved ? BaseViewController::brandColor : RequestCard::pendingColor;
  card.remark = "请假备注：" + record.content;
  card.lines = {{"开始时间：" + day(record.start_time), kit::Color::grayColor()},
                {"结束时间：" + day(record.end_time), kit::Color::grayColor()}};
  // Only approved cards get the approver row, so a pending card is one 40-high line shorter.
  if (approved) card.lines.push_back({"确 认 人：" + record.teacher_name, RequestCard::titleColor});
  return card;
}
