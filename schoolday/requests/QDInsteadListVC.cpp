#include "schoolday/requests/QDInsteadListVC.h"

#include <cstdlib>
#include <string>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/TableView.h"
#include "schoolday/PhotoViewer.h"
#include "schoolday/SchooldayApi.h"

namespace {

bool isConfirmed(const kit::Value& record) {
  return std::atoi(FuncPublic::objTostr(record.value("state", kit::Value())).c_str()) == 2;
}

// The photo taken at the confirmation; empty when there is none to show.
std::string confirmationPhoto(const kit::Value& record) {
  return isConfirmed(record) ? FuncPublic::objTostr(record.value("confirm_pic", kit::Value())) : std::string();
}

}  // namespace

QDInsteadListVC::QDInsteadListVC() { setTitle("代接报备"); }

PmrApi::Call QDInsteadListVC::pageCall(int page) const { return SchooldayApi::instead(page); }

RequestCard QDInsteadListVC::cardOf(const kit::Value& record) const {
  const auto text = [&](const char* key) { return FuncPublic::objTostr(record.value(key, kit::Value())); };
  const bool confirmed = isConfirmed(record);
  RequestCard card;
  card.day = FuncPublic::strToDate(record.value("add_time", kit::Value()), "yyyy-MM-dd");
  card.title = "代接报备信息";
  card.state = confirmed ? "已确认" : "待确认";
  card.stateColor = confirmed ? BaseViewController::brandColor : RequestCard::pendingColor;
  card.remark = "代接备注：" + text("content");
  card.lines = {{"代接人姓名：" + text("instead_man"), kit::Color::grayColor()},
                {"代接人电话：" + text("instead_tel"), kit::Color::grayColor()}};
  if (confirmed) card.lines.push_back({"确 认 人：" + text("teacher_name"), RequestCard::titleColor});
  card.photo = confirmationPhoto(record);
  if (!card.photo.empty()) card.lines.push_back({"确认照片", RequestCard::titleColor});
  return card;
}

void QDInsteadListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  const std::string photo = confirmationPhoto(recordAt(indexPath));
  if (!photo.empty()) photo_viewer::show(*this, {photo}, 0);
}
