/*
 * Lists the user's letters to the principal as a RecordListVC that makes only MailboxCell rows. It
 * adds a header with an icon and text, plus an add button that opens MailboxAddVC. It supplies the
 * page, read and delete calls and the delete wording. Row heights and cells share one layout per
 * letter from rowLayouts_, keyed by the letter's id and a revision of what shapes it.
 */
#include "home/records/MailboxListVC.h"

#include "core/helpers/FuncPublic.h"
#include "home/HomeApi.h"
#include "home/records/MailboxAddVC.h"
#include "home/records/MailboxCell.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TableView.h"
#include "widgets/RowRevision.h"

// Every cell the list makes is a MailboxCell, which the cast in showRow relies on.
MailboxListVC::MailboxListVC() : RecordListVC([] { return std::make_shared<MailboxCell>(); }) { setTitle("园长信箱"); }

void MailboxListVC::decorate() {
  auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("icon_addtie"), kit::BarButtonItemStyle::plain, self, &MailboxListVC::clickadd));
  const double w = kit::Device::screenWidth();
  // The header is 18% of the screen width: on a 375-point screen it is 67.5 high with a 47.5-point
  // icon.
  const double k = 0.18 * w;
  auto header = std::make_shared<kit::View>(kit::Rect{0, 0, w, k});
  header->setBackgroundColor(kit::Color::whiteColor());
  FuncPublic::createImageView(header, "icon_yzxx", {20, 10, k - 20, k - 20});
  FuncPublic::createLabel(header, "园长信箱", {k + 10, 16, 100, 20}, 15, false, kit::TextAlignment::left, 1, 0,
                          kit::Color::rgb(88, 88, 88));
  FuncPublic::createLabel(header, "有什么问题可以留言给园长", {k + 10, 35, w, 20}, 11, false, kit::TextAlignment::left,
                          1, 0, kit::Color::lightGrayColor());
  mTableView()->setTableHeaderView(header);
}

void MailboxListVC::showRow(RecordCell& cell, const Letter& record, int row) {
  // The cast holds because the factory in the constructor makes only MailboxCell.
  static_cast<MailboxCell&>(cell).show(record, rowLayout(record, row));
}

// The height comes from the same layout the cell is drawn with, so the row fits its card.
double MailboxListVC::rowHeight(const Letter& record, int row) { return rowLayout(record, row).height; }

// The last letter keeps more room under it.
const MailboxRow::Layout& MailboxListVC::rowLayout(const Letter& record, int row) {
  // Whether a row is last depends on the list's current size, so loading another page changes the
  // layout of the row that was last before.
  const bool isLast = row + 1 == static_cast<int>(datalist().size());
  const double width = kit::Device::screenWidth();
  // The revision takes whether a reply exists as well as its text, because value_or("") alone
  // would make no reply and an empty reply look alike; it also takes isLast, so a row that stops
  // being last gets a new revision.
  return rowLayouts_.layout(record.id,
                            RowRevision()
                                .add(record.content)
                                .add(record.reply.has_value())
                                .add(record.reply.value_or(""))
                                .add(isLast)
                                .value(),
                            width, [&] { return MailboxRow::layout(record, width, isLast); });
}

PmrApi::Call MailboxListVC::pageCall(int page) const { return HomeApi::mailboxLists(page); }

std::vector<Letter> MailboxListVC::readPage(const kit::Value& reply) const { return HomeApi::letters(reply); }

PmrApi::Call MailboxListVC::deleteCall(const std::string& id) const { return HomeApi::mailboxDelete(id); }

// The question shown before a letter is deleted.
std::string MailboxListVC::deleteQuestion() const { return "是否删除该数据？"; }

std::string MailboxListVC::deletedText(const kit::Value&) const { return "删除成功"; }

// Opens the letter form on the navigation stack.
void MailboxListVC::clickadd() { navigationController()->pushViewController(std::make_shared<MailboxAddVC>(), true); }
