#include "home/records/RecordListVC.h"

#include <vector>

#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Toast.h"
#include "widgets/RowCell.h"

namespace {

constexpr const char* kCellIdentifier = "Cell";
constexpr kit::Color kBackgroundColor = kit::Color::rgb(243, 243, 243);
constexpr int kDeleteButton = 1;

}  // namespace

void RecordListVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  showGrawView();
  records_->reload(kit::sharedSelf(this));
}

void RecordListVC::viewDidAppear(bool animated) {
  BaseViewController::viewDidAppear(animated);
  records_->reload(nullptr);  // a record just added shows on top
}

void RecordListVC::toHeaderRereshing() { records_->reload(nullptr); }

void RecordListVC::toFooterRereshing() { records_->loadMore(); }

void RecordListVC::showGrawView() {
  mTableView_ = std::make_shared<kit::TableView>(
      kit::Rect{0, 0, kit::Device::screenWidth(), kit::Device::screenHeight() - 64}, kit::TableViewStyle::plain);
  auto self = kit::sharedSelf(this);
  mTableView_->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  mTableView_->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mTableView_->setSeparatorStyle(kit::TableViewCellSeparatorStyle::none);
  mTableView_->setBackgroundColor(kBackgroundColor);
  mTableView_->setTableFooterView(std::make_shared<kit::View>());
  mTableView_->registerCellClass<kit::TableViewCell>(kCellIdentifier);
  view()->addSubview(mTableView_);
  auto weak = kit::weakSelf(this);
  records_ = std::make_shared<PagedRecordList>(mTableView_, [weak](int page) {
    auto list = weak.lock();
    return list ? list->pageCall(page) : PmrApi::Call{};
  });
  records_->attach();
  decorate();
}

int RecordListVC::numberOfRowsInSection(kit::TableView&, int) { return static_cast<int>(records_->count()); }

std::shared_ptr<kit::TableViewCell> RecordListVC::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                        const kit::IndexPath& indexPath) {
  auto cell = tableView.dequeueReusableCell(kCellIdentifier);
  cell->setSelectionStyle(kit::TableViewCellSelectionStyle::none);
  showRowInCell(*cell, buildRow(records_->at(static_cast<std::size_t>(indexPath.row)), indexPath.row));
  return cell;
}

double RecordListVC::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  return rowHeight(records_->at(static_cast<std::size_t>(indexPath.row)), indexPath.row);
}

void RecordListVC::didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) {
  tableView.deselectRowAtIndexPath(indexPath, true);
}

void RecordListVC::clickDelete(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= records_->count()) return;
  // The id, not the position: a reload while the alert shows may move the rows.
  const kit::Value id = records_->at(static_cast<std::size_t>(row)).value("id", kit::Value());
  auto alert =
      std::make_shared<kit::AlertView>("", deleteQuestion(), nullptr, "取消", std::vector<std::string>{"删除"});
  auto weak = kit::weakSelf(this);
  alert->setClickedButtonHandler([weak, id](kit::AlertView&, int buttonIndex) {
    if (auto list = weak.lock(); list && buttonIndex == kDeleteButton) list->deleteRecord(id);
  });
  alert->show();
}

void RecordListVC::deleteRecord(const kit::Value& id) {
  auto weak = kit::weakSelf(this);
  PmrRequest::postUrl(deleteCall(FuncPublic::objTostr(id)), kit::sharedSelf(this),
                      [weak, id](const TrellHTTPResult& result) {
                        auto list = weak.lock();
                        if (!list) return;
                        if (PmrRequest::isOK(result, nullptr)) {
                          kit::Toast::show(list->deletedText(result->body));
                          list->records_->removeRecord(id);
                        }
                        list->mTableView_->reloadData();
                      });
}
