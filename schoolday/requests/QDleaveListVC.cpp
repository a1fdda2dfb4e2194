#include "schoolday/requests/QDleaveListVC.h"

#include <cstdlib>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "schoolday/SchooldayApi.h"

QDleaveListVC::QDleaveListVC() { setTitle("请假记录"); }

PmrApi::Call QDleaveListVC::pageCall(int page) const { return SchooldayApi::leave(page); }

RequestCard QDleaveListVC::cardOf(const kit::Value& record) const {
  const auto text = [&](const char* key) { return FuncPublic::objTostr(record.value(key, kit::Value())); };
  const auto day = [&](const char* key) {
    return FuncPublic::strToDate(record.value(key, kit::Value()), "yyyy-MM-dd");
  };
  const bool approved = std::atoi(text("state").c_str()) == 2;
  RequestCard card;
  card.day = day("add_time");
  card.title = "请假信息";
  card.titleFontSize = 14;
  card.state = approved ? "已批准" : "待批准";
  card.stateColor = approved ? BaseViewController::brandColor : RequestCard::pendingColor;
  card.remark = "请假备注：" + text("content");
  card.lines = {{"开始时间：" + day("start_time"), kit::Color::grayColor()},
                {"结束时间：" + day("end_time"), kit::Color::grayColor()}};
  if (approved) card.lines.push_back({"确 认 人：" + text("teacher_name"), RequestCard::titleColor});
  return card;
}
