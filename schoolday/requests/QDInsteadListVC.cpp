/*
 * Lists the proxy pick-up reports on top of RequestListVC. This class only gives the page request
 * and turns each record into a RequestCard; the base class does the paging and the drawing. A
 * confirmed record also shows who confirmed it and, when there is one, a line for its confirmation
 * photo, which a tap on the row opens in the photo viewer.
 */
#include "schoolday/requests/QDInsteadListVC.h"

#include <string>

#include "app/frame/BaseViewController.h"
#include "core/helpers/FuncPublic.h"
#include "kit/ui/TableView.h"
#include "schoolday/PhotoViewer.h"
#include "schoolday/SchooldayApi.h"

namespace {

// The photo taken at the confirmation; empty when there is none to show.
std::string confirmationPhoto(const RequestRecord& record) {
  // The photo of a record that is not done is ignored, so a pending report never offers one.
  return record.done() ? record.confirm_pic : std::string();
}

}  // namespace

QDInsteadListVC::QDInsteadListVC() { setTitle("代接报备"); }

PmrApi::Call QDInsteadListVC::pageCall(int page) const { return SchooldayApi::instead(page); }

RequestCard QDInsteadListVC::cardOf(const RequestRecord& record) const {
  const bool confirmed = record.done();
  RequestCard card;
  // Only the day part of add_time is shown.
  card.day = FuncPublic::strToDate(record.add_time, "yyyy-MM-dd");
  card.title = "代接报备信息";
  card.state = confirmed ? "已确认" : "待确认";
  card.stateColor = confirmed ? BaseViewController::brandColor : RequestCard::pendingColor;
  card.remark = "代接备注：" + record.content;
  card.lines = {{"代接人姓名：" + record.instead_man, kit::Color::grayColor()},
                {"代接人电话：" + record.instead_tel, kit::Color::grayColor()}};
  // Pending reports have no confirmer line.
  if (confirmed) card.lines.push_back({"确 认 人：" + record.teacher_name, RequestCard::titleColor});
  card.photo = confirmationPhoto(record);
  // The line naming the photo is added only when there is a photo to open.
  if (!card.photo.empty()) card.lines.push_back({"确认照片", RequestCard::titleColor});
  return card;
}

void QDInsteadListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
  // The same rule the card uses, so a tap opens a photo only where the card shows that line.
  const std::string photo = confirmationPhoto(recordAt(indexPath));
  if (!photo.empty()) photo_viewer::show(*this, {photo}, 0);
}
