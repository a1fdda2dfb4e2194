/*
 * Declares the screen for another parent of the child. setParent_id names who; viewDidLoad fetches
 * that parent's profile into parent_ and listens for card changes; the four rows are built from
 * parent_.
 */
#pragma once

#include <memory>
#include <string>

#include "app/frame/BaseViewController.h"
#include "home/profile/ParentProfile.h"
#include "kit/foundation/Value.h"
#include "kit/ui/TableViewDataSource.h"
#include "kit/ui/TableViewDelegate.h"

namespace kit {
class TableView;
}

// "家长资料": another parent of the child, with the way to their attendance cards.
class ParentDetailVC : public BaseViewController, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  ParentDetailVC();
  ~ParentDetailVC() override;

  // Must be set before viewDidLoad, which sends the detail request and sets up the card
  // observation with this id.
  void setParent_id(std::string parentId) { parent_id_ = std::move(parentId); }
  const ParentProfile& parent() const { return parent_; }
  const std::shared_ptr<kit::TableView>& mTableView() const { return mTableView_; }

  void viewDidLoad() override;
  void getDetailInfo();
  // Replaces the cards with the notified ones and reloads, so the card-count row updates.
  void updateCardNumber(const kit::Value& cards);

  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  void showGrawView();

  std::string parent_id_;
  ParentProfile parent_;  // empty until the reply
  std::shared_ptr<kit::TableView> mTableView_;
};
