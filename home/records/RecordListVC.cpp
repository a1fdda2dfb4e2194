/*
 * Runs the shared record list. The table and its PagedRecordList are built at load. The list
 * reloads from the first page at load, at each appearance and on pull-down, and loads more at the
 * footer. A delete first asks in an alert, then posts the subclass's delete call by record id,
 * removes that record on success and redraws the table.
 */
#include "home/records/RecordListVC.h"

#include <vector>

#include "core/api/PmrRequest.h"
#include "home/records/Letter.h"
#include "home/records/Reminder.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"

namespace {

constexpr kit::Color kBackgroundColor = kit::Color::rgb(243, 243, 243);
constexpr int kDeleteButton = 1;

}  // namespace

template <typename Record>
void RecordListVC<Record>::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  records_->reload(kit::sharedSelf(this));
}

template <typename Record>
void RecordListVC<Record>::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  records_->reload(nullptr);  // a record just added shows on top
}

template <typename Record>
void RecordListVC<Record>::toHeaderRereshing() {
  records_->reload(nullptr);
}

template <typename Record>
void RecordListVC<Record>::toFooterRereshing() {
  records_->loadMore();
}

template <typename Record>
void RecordListVC<Record>::showGrawView() {
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setBackgroundColor(kBackgroundColor);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCell(RecordCell::reuseIdentifier, makeCell_);
  view()->addSubview(mTableView_);
  auto weak = kit::weakSelf(this);
  // The page closures hold only a weak reference: once the controller is gone, a page request gets
  // an empty call and a reply reads as no records.
  records_ = std::make_shared<PagedRecordList<Record>>(
      mTableView_,
      [weak](int page) {
        auto list = weak.lock();
        return list ? list->pageCall(page) : PmrApi::Call{};
      },
      [weak](const kit::Value& reply) {
        auto list = weak.lock();
        return list ? list->readPage(reply) : std::vector<Record>{};
      });
  // decorate comes last, after the table has been added, so subclasses can rely on it.
  records_->attach();
  decorate();
}

template <typename Record>
int RecordListVC<Record>::numberOfRowsInSection(kit::TableView&, int) {
  return static_cast<int>(records_->count());
}

template <typename Record>
std::shared_ptr<kit::TableViewCell> RecordListVC<Record>::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                                const kit::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<RecordCell>(tableView.dequeueReusableCell(RecordCell::reuseIdentifier));
  // The delete action is set again on each display, with the row being shown, because cells are
  // reused across rows.
  cell->setRow(indexPath.row, kit::bindWeak(this, &RecordListVC::clickDelete));
  showRow(*cell, records_->at(static_cast<std::size_t>(indexPath.row)), indexPath.row);
  return cell;
}

template <typename Record>
double RecordListVC<Record>::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowHeight(records_->at(static_cast<std::size_t>(indexPath.row)), indexPath.row);
}

template <typename Record>
void RecordListVC<Record>::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

template <typename Record>
void RecordListVC<Record>::clickDelete(int row) {
  // A stale row, such as one from a list that has since shrunk, is ignored.
  if (row < 0 || static_cast<std::size_t>(row) >= records_->count()) return;
  // The id, not the position: a reload while the alert shows may move the rows.
  const std::string id = records_->at(static_cast<std::size_t>(row)).id;
  auto alert =
      std::make_shared<kit::AlertView>("", deleteQuestion(), nullptr, "取消", std::vector<std::string>{"删除"});
  auto weak = kit::weakSelf(this);
  alert->setClickedButtonHandler([weak, id](kit::AlertView&, int buttonIndex) {
    // Only button index kDeleteButton deletes; any other button, such as the cancel button, leaves
    // the list as it is.
    if (auto list = weak.lock(); list && buttonIndex == kDeleteButton) list->deleteRecord(id);
  });
  alert->show();
}

template <typename Record>
void RecordListVC<Record>::deleteRecord(const std::string& id) {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(deleteCall(id), kit::sharedSelf(this), [weak, id](const TrellHTTPResult& result) {
    auto list = weak.lock();
    if (!list) return;
    // The record is removed only on success, but the table is redrawn either way.
    if (PmrRequest::isOK(result, nullptr)) {
      kit::Toast::show(list->deletedText(result->body));
      // Matches by id, so the record that goes is the one asked about even if its row has moved.
      list->records_->removeRecord([&id](const Record& record) { return record.id == id; });
    }
    list->mTableView_->reloadData();
  });
}

// The template's members are defined in this file, so these two Record types are the only ones the
// list can be built for.
template class RecordListVC<Letter>;
template class RecordListVC<Reminder>;
