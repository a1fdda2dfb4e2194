#pragma once

#include <memory>
#include <optional>

#include "kit/ui/GestureRecognizer.h"
#include "kit/ui/IndexPath.h"

namespace kit {

class Button;
class PanGestureRecognizer;
class TableView;
class TableViewCell;

// A table's swipe-to-delete: a drag to the left on a row the data source can edit, however slow,
// is the row's own gesture; once it has gone `uncoverDistance` points a red button titled by the
// delegate slides in over the row's right end, and tapping that commits the delete.
// While such a stroke is under way the table does not scroll or rubber-band, and the row takes
// no tap from it. Owned by its table; make it with std::make_shared and install() it.
class TableViewSwipeToDelete : public GestureRecognizerDelegate,
                               public std::enable_shared_from_this<TableViewSwipeToDelete> {
 public:
  static constexpr double minimumButtonWidth = 60;
  static constexpr double uncoverDistance = 30;

  explicit TableViewSwipeToDelete(TableView& table);
  ~TableViewSwipeToDelete() override;

  void install();
  const std::optional<IndexPath>& shownIndexPath() const { return shown_; }
  void show(const IndexPath& indexPath);
  void hide(bool animated);
  const std::shared_ptr<Button>& button() const { return button_; }

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  bool gestureRecognizer(GestureRecognizer& recognizer, const Touch& touch) override;

 private:
  bool canDelete(const IndexPath& indexPath) const;
  bool isLeftwardStroke(const PanGestureRecognizer& pan) const;
  void stroked();
  void commit();

  TableView& table_;
  std::shared_ptr<PanGestureRecognizer> stroke_;
  std::shared_ptr<Button> button_;
  std::weak_ptr<TableViewCell> cell_;
  std::optional<IndexPath> shown_;
  std::optional<IndexPath> touchedRow_;
};

}  // namespace kit
