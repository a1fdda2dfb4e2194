/*
 * Draws one column per component, each backed by a PickerWheel whose fractional offset places its
 * rows around a centre band. Wheels move by dragging, tapping or selectRow. Row counts come from
 * the data source on first use or after a reload; titles, widths and selection news come from the
 * delegate. Drags and glides run on a repeating frame timer that stops once no wheel moves and no
 * finger is down. A wheel that settles on a row other than the one it had before the touch reports
 * didSelectRow at that point.
 */
#include "kit/ui/PickerView.h"
#include "kit/ui/FrameInterval.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/foundation/RunLoop.h"
#include "kit/gfx/Canvas.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/Touch.h"

namespace kit {
namespace {

constexpr double dragSlop = 4;
constexpr double componentGap = 5;
constexpr Color bandLineColor = Color::rgb(200, 200, 200);

}  // namespace

// The default delegate answers give empty titles, ignore selection, and return width 0, which
// makes a column share the free width.
std::string PickerViewDelegate::titleForRow(PickerView&, int, int) { return {}; }
void PickerViewDelegate::didSelectRow(PickerView&, int, int) {}
double PickerViewDelegate::widthForComponent(PickerView&, int) { return 0; }

PickerView::PickerView() : PickerView(Rect{0, 0, 320, 216}) {}

PickerView::PickerView(Rect frame) : View(frame) {
  setBackgroundColor(Color::whiteColor());
  setClipsToBounds(true);
}

PickerView::~PickerView() {
  // Ends the frame timer together with the view.
  if (timer_) timer_->invalidate();
}

void PickerView::setDataSource(std::weak_ptr<PickerViewDataSource> dataSource) {
  dataSource_ = std::move(dataSource);
  // Row counts are fetched again on next use, through ensureData.
  loaded_ = false;
  setNeedsDisplay();
}

void PickerView::setDelegate(std::weak_ptr<PickerViewDelegate> delegate) {
  delegate_ = std::move(delegate);
  setNeedsDisplay();
}

void PickerView::ensureData() const {
  // Loads lazily from const accessors; the cast lets numberOfComponents and the geometry methods
  // trigger the first load.
  if (!loaded_) const_cast<PickerView*>(this)->reloadAllComponents();
}

int PickerView::numberOfComponents() const {
  ensureData();
  return static_cast<int>(wheels_.size());
}

int PickerView::numberOfRowsInComponent(int component) const {
  return component >= 0 && component < numberOfComponents() ? wheels_[component].rowCount() : 0;
}

void PickerView::reloadAllComponents() {
  loaded_ = true;
  auto source = dataSource();
  // No source, or a negative answer, gives zero components.
  int components = source ? std::max(0, source->numberOfComponentsInPickerView(*this)) : 0;
  wheels_.resize(static_cast<std::size_t>(components));
  // New components start with no remembered pre-touch row (-1), and existing entries keep theirs.
  rowBeforeTouch_.resize(wheels_.size(), -1);
  for (int c = 0; c < components; ++c) wheels_[c].setRowCount(source->numberOfRowsInComponent(*this, c));
  setNeedsDisplay();
}

void PickerView::reloadComponent(int component) {
  ensureData();
  auto source = dataSource();
  if (!source || component < 0 || component >= numberOfComponents()) return;
  wheels_[component].setRowCount(source->numberOfRowsInComponent(*this, component));
  setNeedsDisplay();
}

void PickerView::selectRow(int row, int component, bool animated) {
  ensureData();
  if (component < 0 || component >= numberOfComponents()) return;
  // A programmatic selection clears the remembered row, so the settle that follows reports no
  // didSelectRow.
  rowBeforeTouch_[component] = -1;
  if (animated) {
    wheels_[component].glideTo(row, RunLoop::main().now());
    startMotion();
  } else {
    wheels_[component].selectRow(row);
  }
  setNeedsDisplay();
}

int PickerView::selectedRowInComponent(int component) const {
  // Returns -1 for an empty or unknown component.
  if (numberOfRowsInComponent(component) == 0) return -1;
  return wheels_[component].selectedRow();
}

// MARK: geometry

Rect PickerView::componentFrame(int component) const {
  // Components with a positive delegate width get that width, and the rest split what is left
  // after fixed widths and 5-point gaps. For example, at 320 wide with widths 100 and 0: the gap
  // is 5 and the share is 215, so column 1 starts at 105 and is 215 wide.
  int count = numberOfComponents();
  if (component < 0 || component >= count) return {};
  auto d = delegate();
  std::vector<double> widths(static_cast<std::size_t>(count), 0);
  double fixed = 0;
  int flexible = 0;
  for (int c = 0; c < count; ++c) {
    widths[c] = d ? d->widthForComponent(*const_cast<PickerView*>(this), c) : 0;
    if (widths[c] > 0)
      fixed += widths[c];
    else
      ++flexible;
  }
  double gaps = componentGap * (count - 1);
  double share = flexible ? std::max(0.0, bounds().width() - fixed - gaps) / flexible : 0;
  double total = fixed + share * flexible + gaps;
  // The group of columns is centred: with both widths fixed at 100 in 320, the total is 205 and
  // the group starts at 57.5.
  double x = (bounds().width() - total) / 2;
  for (int c = 0; c < component; ++c) x += (widths[c] > 0 ? widths[c] : share) + componentGap;
  return {x, 0, widths[component] > 0 ? widths[component] : share, bounds().height()};
}

Point PickerView::centerOfRow(int row, int component) const {
  Rect column = componentFrame(component);
  double offset = component < numberOfComponents() ? wheels_[component].offset() : 0;
  // Row r sits (r − offset) row heights from the vertical middle.
  return {column.midX(), bounds().height() / 2 + (row - offset) * rowHeight};
}

int PickerView::componentAt(double x) const {
  for (int c = 0; c < numberOfComponents(); ++c) {
    Rect column = componentFrame(c);
    // Each column claims half the gap on each side, so a touch in a gap goes to the nearer column.
    if (x >= column.minX() - componentGap / 2 && x < column.maxX() + componentGap / 2) return c;
  }
  return -1;
}

// MARK: drawing

void PickerView::draw(Canvas& canvas) {
  ensureData();
  auto d = delegate();
  const double middle = bounds().height() / 2;
  // Only rows within this many of the rounded offset are laid out; rows farther out lie beyond the
  // bounds.
  const int reach = static_cast<int>(std::ceil(middle / rowHeight)) + 1;
  TextLayout text;
  text.setFont(Font::system(21));
  text.setAlignment(TextAlignment::center);
  for (int c = 0; c < numberOfComponents(); ++c) {
    const PickerWheel& wheel = wheels_[c];
    Rect column = componentFrame(c);
    int centre = static_cast<int>(std::lround(wheel.offset()));
    for (int row = std::max(0, centre - reach); row < std::min(wheel.rowCount(), centre + reach + 1); ++row) {
      double distance = row - wheel.offset();
      // Rows fade and shrink toward the rim, as on a turning drum.
      double fade = std::max(0.0, 1 - std::abs(distance) * rowHeight / (middle + rowHeight));
      text.setText(d ? d->titleForRow(*this, row, c) : std::string());
      // The row within half a row of the offset is opaque; the others range from 0.75 alpha near
      // the centre down to 0.35 at the rim.
      text.setColor(Color::blackColor().withAlpha(std::abs(distance) < 0.5 ? 1 : 0.35 + 0.4 * fade));
      Size size = text.measure({column.width(), 0});
      double y = middle + distance * rowHeight - size.height / 2;
      text.draw(canvas, {column.minX(), y, column.width(), size.height});
    }
  }
  // Two hairlines mark the selection band, one row tall, around the middle.
  canvas.drawLine({0, middle - rowHeight / 2}, {bounds().width(), middle - rowHeight / 2}, bandLineColor, 0.5);
  canvas.drawLine({0, middle + rowHeight / 2}, {bounds().width(), middle + rowHeight / 2}, bandLineColor, 0.5);
}

// MARK: touches

void PickerView::touchesBegan(const Touches& touches) {
  ensureData();
  const Touch& touch = touches.front();
  Point p = touch.locationInView(this);
  // A touch outside every column, or on an empty column, is ignored until it ends.
  drag_ = Drag{componentAt(p.x), p.y, p.y, touch.timestamp, 0, false};
  if (drag_.component < 0 || wheels_[drag_.component].rowCount() == 0) {
    drag_.component = -1;
    return;
  }
  PickerWheel& wheel = wheels_[drag_.component];
  // Remembers the row only if none is remembered yet, so a touch that interrupts a glide still
  // compares with where the wheel stood before the first touch.
  if (rowBeforeTouch_[drag_.component] < 0) rowBeforeTouch_[drag_.component] = wheel.selectedRow();
  wheel.beginDrag();
}

void PickerView::touchesMoved(const Touches& touches) {
  if (drag_.component < 0) return;
  const Touch& touch = touches.front();
  double y = touch.locationInView(this).y;
  // Movement within 4 points of the start counts as a tap; once past that, the drag holds for the
  // rest of the touch.
  if (std::abs(y - drag_.startY) > dragSlop) drag_.moved = true;
  double dt = touch.timestamp - drag_.lastTime;
  // Velocity in rows per second between the last two moves, positive when the finger moves up.
  if (dt > 0) drag_.rowsPerSecond = (drag_.lastY - y) / rowHeight / dt;
  drag_.lastY = y;
  drag_.lastTime = touch.timestamp;
  if (drag_.moved) {
    // The wheel follows the finger from the start: a finger 2 row heights above where it began
    // moves the wheel 2 rows on.
    wheels_[drag_.component].dragBy((drag_.startY - y) / rowHeight);
    setNeedsDisplay();
  }
}

void PickerView::touchesEnded(const Touches& touches) {
  if (drag_.component < 0) return;
  PickerWheel& wheel = wheels_[drag_.component];
  double now = RunLoop::main().now();
  if (drag_.moved) {
    // A finger that stopped before lifting carries nothing on.
    bool stopped = touches.front().timestamp - drag_.lastTime > 0.1;
    wheel.release(stopped ? 0 : drag_.rowsPerSecond, now);
  } else {
    double y = touches.front().locationInView(this).y;
    // A tap steps the wheel by the tapped row's distance from the middle: 1.4 rows below centre
    // rounds to 1 and glides one row on.
    int steps = static_cast<int>(std::lround((y - bounds().height() / 2) / rowHeight));
    wheel.glideTo(wheel.selectedRow() + steps, now);
  }
  // Marks the drag finished so the timer can stop once the wheel settles.
  drag_.component = -1;
  startMotion();
}

// A cancelled touch settles the wheel as a lift would.
void PickerView::touchesCancelled(const Touches& touches) { touchesEnded(touches); }

void PickerView::startMotion() {
  // One timer serves all the wheels.
  if (timer_) return;
  std::weak_ptr<View> weak = weak_from_this();
  // The timer holds the view weakly, so it doesn't keep the picker alive.
  timer_ = Timer::scheduled(frameInterval, true, [weak](Timer&) {
    if (auto self = std::static_pointer_cast<PickerView>(weak.lock())) self->stepMotion();
  });
}

void PickerView::stepMotion() {
  double now = RunLoop::main().now();
  bool moving = false;
  std::vector<int> settled;
  for (int c = 0; c < numberOfComponents(); ++c) {
    if (!wheels_[c].isMoving()) continue;
    // step answers true on the frame in which a wheel comes to rest.
    if (wheels_[c].step(now)) {
      settled.push_back(c);
    } else {
      moving = true;
    }
  }
  setNeedsDisplay();
  // Stops only when no wheel is moving and no finger is on a wheel.
  if (!moving && drag_.component < 0 && timer_) {
    timer_->invalidate();
    timer_.reset();
  }
  // Told last: the delegate may reload or select rows.
  for (int c : settled) {
    if (c >= numberOfComponents()) break;  // reloaded with fewer by an earlier call
    // Taking the remembered row resets it, so the next touch records afresh; a value of -1 means
    // nothing to compare and no report.
    int before = std::exchange(rowBeforeTouch_[c], -1);
    int row = wheels_[c].selectedRow();
    if (before >= 0 && before != row) {
      if (auto d = delegate()) d->didSelectRow(*this, row, c);
    }
  }
}

}  // namespace kit
