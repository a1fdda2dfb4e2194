/*
 * Turns a leftward drag on an editable row into a red delete button. install adds its own pan
 * recognizer to the table and becomes the delegate of both that recognizer and the table's pan.
 * Each touch records the row under the finger, and gestureRecognizerShouldBegin lets exactly one
 * of the two begin. While the stroke runs, stroked shows the button once the drag passes
 * uncoverDistance. show puts the single shared button into the cell and narrows its content, hide
 * slides it back out, and commit sends the delete to the data source before hiding. shown_ and
 * cell_ record which row holds the button.
 */
#include "kit/ui/TableViewSwipeToDelete.h"

#include <algorithm>
#include <cmath>

#include "kit/ui/Animation.h"
#include "kit/ui/Button.h"
#include "kit/ui/CellTransitions.h"
#include "kit/ui/PanGestureRecognizer.h"
#include "kit/ui/TableView.h"

namespace kit {
namespace {

constexpr double titlePadding = 15;
constexpr Color deleteRed = Color::rgb(255, 59, 48);

}  // namespace

TableViewSwipeToDelete::TableViewSwipeToDelete(TableView& table) : table_(table) {}

TableViewSwipeToDelete::~TableViewSwipeToDelete() = default;

void TableViewSwipeToDelete::install() {
  // A weak pointer, so the recognizer and the button do not keep this object alive. install
  // therefore needs shared ownership to be in place already.
  std::weak_ptr<TableViewSwipeToDelete> weak = weak_from_this();
  stroke_ = std::make_shared<PanGestureRecognizer>([weak](GestureRecognizer&) {
    if (auto self = weak.lock()) self->stroked();
  });
  stroke_->setDelegate(weak);
  table_.addGestureRecognizer(stroke_);
  // The table's own pan keeps still for a sideways stroke on a deletable row.
  table_.panGestureRecognizer()->setDelegate(weak);
}

bool TableViewSwipeToDelete::gestureRecognizer(GestureRecognizer&, const Touch& touch) {
  // Runs for each touch on both recognizers and always accepts the touch. The row is empty when
  // the finger is between rows.
  touchedRow_ = table_.indexPathForRowAtPoint(touch.locationInView(&table_));
  return true;
}

// The stroke and the table's pan start on the same move: the stroke begins exactly when the pan
// stands back, so a drag is always one of the two and never reaches the row as a tap.
bool TableViewSwipeToDelete::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  const auto* pan = dynamic_cast<const PanGestureRecognizer*>(&recognizer);
  bool rowStroke = pan && touchedRow_ && canDelete(*touchedRow_) && isLeftwardStroke(*pan);
  // A leftward drag on a deletable row begins only the stroke; any other drag begins only the
  // table's pan.
  return &recognizer == stroke_.get() ? rowStroke : !rowStroke;
}

bool TableViewSwipeToDelete::isLeftwardStroke(const PanGestureRecognizer& pan) const {
  // A table that scrolls sideways keeps horizontal drags for itself.
  if (table_.scrollsAlong(DragAxis::horizontal)) return false;
  Point moved = pan.translationInView(&table_);
  // The drag must be more sideways than vertical: a move of (-12, 5) counts, but (-5, 12) does
  // not.
  return moved.x < 0 && std::abs(moved.x) > std::abs(moved.y);
}

bool TableViewSwipeToDelete::canDelete(const IndexPath& indexPath) const {
  auto source = table_.dataSource();
  // Needs a data source that answers yes. With no delegate, the editing style counts as remove.
  if (!source || !source->canEditRowAtIndexPath(table_, indexPath)) return false;
  auto delegate = table_.delegate();
  auto style =
      delegate ? delegate->editingStyleForRowAtIndexPath(table_, indexPath) : TableViewCellEditingStyle::remove;
  return style == TableViewCellEditingStyle::remove;
}

void TableViewSwipeToDelete::stroked() {
  bool active =
      stroke_->state() == GestureRecognizerState::began || stroke_->state() == GestureRecognizerState::changed;
  // Acts only while the stroke is in progress on a row that is not already showing the button, so
  // each stroke shows the button once.
  if (!active || !touchedRow_ || shown_ == touchedRow_) return;
  // With uncoverDistance 30, a move of -31 shows the button and a move of -29 does not.
  if (stroke_->translationInView(&table_).x <= -uncoverDistance) show(*touchedRow_);
}

void TableViewSwipeToDelete::show(const IndexPath& indexPath) {
  // Any button on another row first leaves without animation.
  hide(false);
  auto cell = table_.cellForRowAtIndexPath(indexPath);
  // Stops when the row has no cell, or when the row is no longer deletable.
  if (!cell || !canDelete(indexPath)) return;
  auto delegate = table_.delegate();
  std::string title =
      delegate ? delegate->titleForDeleteConfirmationButtonForRowAtIndexPath(table_, indexPath) : std::string("Delete");
  // One button is made and reused for every row.
  if (!button_) {
    button_ = std::make_shared<Button>(ButtonType::custom);
    button_->setBackgroundColor(deleteRed);
    button_->setTitleColor(Color::whiteColor());
    button_->setFont(Font::system(15));
    std::weak_ptr<TableViewSwipeToDelete> weak = weak_from_this();
    button_->addTarget(
        [weak](Control&) {
          if (auto self = weak.lock()) self->commit();
        },
        ControlEvent::touchUpInside, this);
  }
  button_->setTitle(title);
  // A 46-point title gives 46 + 30 = 76. A 20-point title gives 50, which is raised to the 60
  // minimum.
  double width =
      std::max(minimumButtonWidth, std::ceil(button_->titleLabel()->sizeThatFits({}).width) + 2 * titlePadding);
  const Rect& b = cell->bounds();
  // The button slides in over the row's right end, from beyond the row's edge.
  button_->setFrame({b.width(), 0, width, b.height()});
  cell->insertSubviewAbove(button_, cell->contentView().get());
  shown_ = indexPath;
  cell_ = cell;
  // In one animation the button slides to end at the row's right edge while the cell narrows its
  // content by the same width.
  animate(cellTransitions::duration, [&] {
    button_->setFrame({b.width() - width, 0, width, b.height()});
    cell->setDeleteButtonWidth(width);
    cell->layoutIfNeeded();
  });
}

void TableViewSwipeToDelete::hide(bool animated) {
  // shown_ is cleared first, so repeated calls return early.
  if (!shown_) return;
  shown_.reset();
  auto cell = cell_.lock();
  cell_.reset();
  if (!cell) {
    button_->removeFromSuperview();
    return;
  }
  auto slideOut = [&] {
    // Slides the button right by its own width, back beyond the row's edge.
    button_->setFrame(button_->frame().offsetBy(button_->frame().width(), 0));
    cell->setDeleteButtonWidth(0);
    cell->layoutIfNeeded();
  };
  if (!animated) {
    cellTransitions::withoutAnimation(slideOut);
    button_->removeFromSuperview();
    return;
  }
  // The completion holds its own button pointer and a weak cell. It removes the button only if the
  // button still belongs to that cell, since show may have moved it to another row meanwhile.
  animate(cellTransitions::duration, slideOut, [button = button_, weakCell = std::weak_ptr<TableViewCell>(cell)](bool) {
    // Unless it has moved on to another row meanwhile.
    auto cell = weakCell.lock();
    if (cell && button->superview() == cell) button->removeFromSuperview();
  });
}

void TableViewSwipeToDelete::commit() {
  if (!shown_) return;
  // Copied before the data source runs, because the callback may change shown_.
  IndexPath indexPath = *shown_;
  // The data source may let go of the table while it deletes.
  auto keepTable = table_.weak_from_this().lock();
  // Keeps both the table and this object alive through the data source callback and the hide that
  // follows.
  auto keepSelf = shared_from_this();
  if (auto source = table_.dataSource()) {
    source->commitEditingStyle(table_, TableViewCellEditingStyle::remove, indexPath);
  }
  // The button slides away only after the data source has handled the delete.
  hide(true);
}

}  // namespace kit
