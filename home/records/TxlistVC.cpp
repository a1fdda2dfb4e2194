/*
 * Fits the shared record list to the timed reminders. It makes TxCell cells, fills and sizes them
 * from one TxRow layout per row, names the reminder endpoints and puts an add button on the bar
 * that pushes the add form.
 */
#include "home/records/TxlistVC.h"

#include "home/HomeApi.h"
#include "home/records/TxCell.h"
#include "home/records/TxaddVC.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "widgets/RowRevision.h"

// Every cell is a TxCell, which is what makes the static_cast in showRow valid.
TxlistVC::TxlistVC() : RecordListVC([] { return std::make_shared<TxCell>(); }) { setTitle("定时提醒"); }

void TxlistVC::decorate() {
  navigationItem()->setRightBarButtonItem(
      kit::BarButtonItem::withImage(kit::Image::named("icon_addtie"), kit::BarButtonItemStyle::plain,
                                    kit::sharedSelf(this), &TxlistVC::clickAddRemind));
}

void TxlistVC::showRow(RecordCell& cell, const Reminder& record, int row) {
  static_cast<TxCell&>(cell).show(record, rowLayout(record, row));
}

double TxlistVC::rowHeight(const Reminder& record, int row) { return rowLayout(record, row).height; }

const TxRow::Layout& TxlistVC::rowLayout(const Reminder& record, int row) {
  // Only the first row is laid out differently, standing lower.
  const bool firstRow = row == 0;
  const double width = kit::Device::screenWidth();
  // The revision covers the content and the first-row flag, the two inputs TxRow::layout reads
  // besides the width. Together with the id and the width, that is all the cache is given to match
  // a stored layout.
  return rowLayouts_.layout(record.id, RowRevision().add(record.content).add(firstRow).value(), width,
                            [&] { return TxRow::layout(record, width, firstRow); });
}

PmrApi::Call TxlistVC::pageCall(int page) const { return HomeApi::remindLists(page); }

std::vector<Reminder> TxlistVC::readPage(const kit::Value& reply) const { return HomeApi::reminders(reply); }

PmrApi::Call TxlistVC::deleteCall(const std::string& id) const { return HomeApi::remindDelete(id); }

std::string TxlistVC::deleteQuestion() const { return "是否删除该提醒数据？"; }

std::string TxlistVC::deletedText(const kit::Value& reply) const { return HomeApi::remindDeleted(reply); }

void TxlistVC::clickAddRemind() { navigationController()->pushViewController(std::make_shared<TxaddVC>(), true); }
