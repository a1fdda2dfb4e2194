#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/frame/BaseViewController.h"
#include "home/cards/AttendanceCard.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

// "考勤卡管理": the attendance cards of the user, or of another parent of the child; a card is
// deleted after a confirmation, and added while fewer than five exist.
class CardListVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  static constexpr std::size_t mostCards = 5;

  CardListVC();
  ~CardListVC() override;

  void setCardList(const kit::Value& cards);
  // Empty for one's own cards.
  void setParent_id(std::string parentId) { parent_id_ = std::move(parentId); }
  const std::string& parent_id() const { return parent_id_; }
  // The cards as they are stored, in the list's order.
  kit::Value datalist() const;
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  void viewDidLoad() override;

  void clickAddCard();
  // Asks to delete the card of `row`.
  void confirmDelete(int row);
  void deleteCard(int delIndex);
  void addCardData(const kit::Value& card);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void addTableView();
  void announceCount() const;

  std::vector<AttendanceCard> datalist_;
  std::string parent_id_;
  std::shared_ptr<kit::TableView> mTableView_;
};
