/*
 * Runs a paged table of request cards for subclasses that supply each page's call and each
 * record's card. showGrawView builds the table and the paged record list that feeds it, so
 * viewDidLoad must run it before the first reload. Row heights come from card layouts cached per
 * record id, card revision and screen width, and the cell is handed the same cached layout.
 */
#include "schoolday/requests/RequestListVC.h"

#include <string>

#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Image.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "schoolday/SchooldayApi.h"
#include "schoolday/requests/RequestCell.h"
#include "schoolday/requests/RequestForm.h"

namespace {

constexpr const char* kRequestCellIdentifier = "Cell";

}  // namespace

void RequestListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  records_->reload(kit::sharedSelf(this));
}

void RequestListVC::showGrawView() {
  const auto self = kit::sharedSelf(this);
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withImage(
      kit::Image::named("icon_addtie"), kit::BarButtonItemStyle::plain, self, &RequestListVC::clickAdd));
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setBackgroundColor(request_form::background);
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<RequestCell>(kRequestCellIdentifier);
  view()->addSubview(mTableView_);
  auto weak = kit::weakSelf(this);
  records_ = std::make_shared<PagedRecordList<RequestRecord>>(
      mTableView_,
      [weak](int page) {
        auto list = weak.lock();
        return list ? list->pageCall(page) : PmrApi::Call{};
      },
      &SchooldayApi::requests);
  records_->attach();
}

// On the router's road the screen below is not the form: popping still goes back to it.
void RequestListVC::clickAdd() { navigationController()->popViewController(true); }

void RequestListVC::toHeaderRereshing() { records_->reload(nullptr); }

void RequestListVC::toFooterRereshing() { records_->loadMore(); }

const RequestRecord& RequestListVC::recordAt(const kit::IndexPath& indexPath) const {
  // indexPath.row is used as the record index; the section is not consulted.
  return records_->at(static_cast<std::size_t>(indexPath.row));
}

int RequestListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(records_->count()); }

std::shared_ptr<kit::TableViewCell> RequestListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                         const kit::IndexPath& indexPath) {
  // The cast relies on RequestCell being the only class registered under this identifier.
  auto cell = std::static_pointer_cast<RequestCell>(tableView.dequeueReusableCell(kRequestCellIdentifier));
  const RequestRecord& record = recordAt(indexPath);
  // The card is rebuilt here and in heightForRowAtIndexPath; the layout cache keeps it from being
  // measured twice.
  const RequestCard card = cardOf(record);
  cell->show(card, rowLayout(record, card));
  return cell;
}

double RequestListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  const RequestRecord& record = recordAt(indexPath);
  return rowLayout(record, cardOf(record)).height;
}

const RequestCard::Layout& RequestListVC::rowLayout(const RequestRecord& record, const RequestCard& card) {
  const double width = kit::Device::screenWidth();
  // The lambda runs only on a cache miss; a change of remark, line count or photo presence changes
  // the revision and forces a new measure.
  return rowLayouts_.layout(record.id, card.revision(), width, [&] { return card.layout(width); });
}
