#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/ui/TableView.h"
#include "kit/ui/View.h"
#include "widgets/QAlertMetrics.h"

namespace kit {
class ImageView;
}

// A full-window action sheet that slides up from the bottom of the screen over a dimming layer:
// an optional title row, one row per item (the warning rows in red) and a cancel button under a
// grey gap. Choosing a row runs `itemClick` with its index and hides the sheet; the cancel
// button and a tap on the dimming layer only hide it. The window owns the sheet until it has
// slid out.
class QAlert : public kit::View, public kit::TableViewDataSource, public kit::TableViewDelegate {
 public:
  using ItemClick = std::function<void(int index)>;

  static constexpr int actionSheetStyle = 1;
  static constexpr const char* cellIdentifier = "tableViewCellID";

  // Shows a new sheet on the key window: style 1, sliding in over 0.5 s and out over 0.5 s.
  // No title: no title row; no cancel title: "取消".
  static void showActionSheetWithTitle(std::optional<std::string> title, std::optional<std::string> cancelTitle,
                                       std::vector<std::string> items, std::vector<int> warningIndexs,
                                       ItemClick itemClick);
  static void showActionSheetWithTitle(std::optional<std::string> title, std::optional<std::string> cancelTitle,
                                       std::vector<std::string> items, ItemClick itemClick);

  // Invisible (alpha 0) and as large as the key window; the class operations add it there.
  QAlert();

  // Stores the style and durations, builds the sheet for the action-sheet style and slides it in.
  void showWithStyle(int style, double showDuration, double existDuration, double hideDuration);
  // Runs `completed`, slides the sheet out and then leaves the window.
  void hide();

  std::optional<std::string> title;
  std::optional<std::string> cancelTitle;
  std::vector<std::string> actionSheetItems;
  std::vector<int> warningIndexs;
  ItemClick itemClick;
  std::function<void()> completed;
  int style = 0;
  double showDuration = 0;
  double existDuration = 0;  // kept; the sheet stays until it is dismissed
  double hideDuration = 0;

  // The parts, owned by the view tree; nullptr before the sheet is built.
  std::shared_ptr<kit::View> backgroundView() const { return backgroundView_.lock(); }
  std::shared_ptr<kit::ImageView> mainView() const { return mainView_.lock(); }
  std::shared_ptr<kit::TableView> tableView() const { return tableView_.lock(); }

  // The list.
  int numberOfRowsInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::TableViewCell> cellForRowAtIndexPath(kit::TableView& tableView,
                                                            const kit::IndexPath& indexPath) override;
  double heightForRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;
  double heightForHeaderInSection(kit::TableView& tableView, int section) override;
  double heightForFooterInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForHeaderInSection(kit::TableView& tableView, int section) override;
  std::shared_ptr<kit::View> viewForFooterInSection(kit::TableView& tableView, int section) override;
  void didSelectRowAtIndexPath(kit::TableView& tableView, const kit::IndexPath& indexPath) override;

 private:
  static std::shared_ptr<QAlert> attachedToKeyWindow();
  QAlertMetrics metrics() const;
  bool isWarning(int row) const;
  void buildActionSheet();
  void addDimmingLayer();
  void addSheetContainer(const QAlertMetrics& metrics);
  void addList(const QAlertMetrics& metrics);
  void tapBack();

  std::weak_ptr<kit::View> backgroundView_;
  std::weak_ptr<kit::ImageView> mainView_;
  std::weak_ptr<kit::TableView> tableView_;
};
