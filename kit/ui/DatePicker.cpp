#include "kit/ui/DatePicker.h"

#include <algorithm>
#include <cstdio>

#include "kit/foundation/RunLoop.h"
#include "kit/ui/PickerView.h"

namespace kit {
namespace {

std::vector<DatePicker::Part> partsFor(DatePickerMode mode) {
  using Part = DatePicker::Part;
  switch (mode) {
    case DatePickerMode::time: return {Part::hour, Part::minute};
    case DatePickerMode::date: return {Part::year, Part::month, Part::day};
    case DatePickerMode::dateAndTime: break;
  }
  return {Part::year, Part::month, Part::day, Part::hour, Part::minute};
}

std::string twoDigits(int value) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", value);
  return text;
}

}  // namespace

// The picker's data source and delegate: rows of each part, and the user's turns.
class DatePicker::Wheels : public PickerViewDataSource, public PickerViewDelegate {
 public:
  explicit Wheels(DatePicker& owner) : owner_(owner) {}

  static int rowOf(Part part, const DateComponents& c) {
    switch (part) {
      case Part::year: return c.year - firstYear;
      case Part::month: return c.month - 1;
      case Part::day: return c.day - 1;
      case Part::hour: return c.hour;
      case Part::minute: return c.minute;
    }
    return 0;
  }

  static void setRow(Part part, int row, DateComponents& c) {
    switch (part) {
      case Part::year: c.year = firstYear + row; break;
      case Part::month: c.month = row + 1; break;
      case Part::day: c.day = row + 1; break;
      case Part::hour: c.hour = row; break;
      case Part::minute: c.minute = row; break;
    }
  }

  int numberOfComponentsInPickerView(PickerView&) override { return static_cast<int>(owner_.parts_.size()); }

  int numberOfRowsInComponent(PickerView&, int component) override {
    switch (owner_.parts_[component]) {
      case Part::year: return lastYear - firstYear + 1;
      case Part::month: return 12;
      case Part::day: return owner_.calendar_.daysInMonth(owner_.shown_.year, owner_.shown_.month);
      case Part::hour: return 24;
      case Part::minute: return 60;
    }
    return 0;
  }

  std::string titleForRow(PickerView&, int row, int component) override {
    switch (owner_.parts_[component]) {
      case Part::year: return std::to_string(firstYear + row) + "年";
      case Part::month: return std::to_string(row + 1) + "月";
      case Part::day: return std::to_string(row + 1) + "日";
      case Part::hour:
      case Part::minute: return twoDigits(row);
    }
    return {};
  }

  double widthForComponent(PickerView&, int component) override {
    return owner_.parts_[component] == Part::year ? 100 : 0;
  }

  void didSelectRow(PickerView&, int, int component) override { owner_.wheelChanged(component); }

 private:
  DatePicker& owner_;
};

DatePicker::DatePicker() : DatePicker(Rect{0, 0, 320, 216}) {}

DatePicker::DatePicker(Rect frame)
    : Control(frame),
      wheels_(std::make_shared<Wheels>(*this)),
      picker_(std::make_shared<PickerView>(Rect{{}, frame.size})) {
  date_ = RunLoop::main().now();
  parts_ = partsFor(mode_);
  shown_ = calendar_.components(date_);
  picker_->setDataSource(wheels_);
  picker_->setDelegate(wheels_);
  addSubview(picker_);
  showDate(false);
}

DatePicker::~DatePicker() = default;

void DatePicker::layoutSubviews() { picker_->setFrame(bounds()); }

void DatePicker::setDatePickerMode(DatePickerMode mode) {
  mode_ = mode;
  parts_ = partsFor(mode);
  showDate(false);
}

void DatePicker::setDate(Date date, bool animated) {
  date_ = clamped(date);
  showDate(animated);
}

void DatePicker::setMinimumDate(std::optional<Date> date) {
  minimumDate_ = date;
  setDate(date_);
}

void DatePicker::setMaximumDate(std::optional<Date> date) {
  maximumDate_ = date;
  setDate(date_);
}

void DatePicker::setTimeZone(std::string timeZoneId) {
  calendar_ = Calendar(std::move(timeZoneId));
  showDate(false);
}

Date DatePicker::clamped(Date date) const {
  if (minimumDate_ && date < *minimumDate_) date = *minimumDate_;
  if (maximumDate_ && date > *maximumDate_) date = *maximumDate_;
  return date;
}

void DatePicker::showDate(bool animated) {
  shown_ = calendar_.components(date_);
  picker_->reloadAllComponents();
  for (std::size_t c = 0; c < parts_.size(); ++c) {
    picker_->selectRow(Wheels::rowOf(parts_[c], shown_), static_cast<int>(c), animated);
  }
}

void DatePicker::wheelChanged(int) {
  DateComponents chosen = calendar_.components(date_);
  chosen.second = 0;
  for (std::size_t c = 0; c < parts_.size(); ++c) {
    Wheels::setRow(parts_[c], picker_->selectedRowInComponent(static_cast<int>(c)), chosen);
  }
  // 31 May turned to June is 30 June, not 1 July.
  chosen.day = std::min(chosen.day, calendar_.daysInMonth(chosen.year, chosen.month));
  Date date = calendar_.date(chosen);
  Date allowed = clamped(date);
  bool changed = allowed != date_;
  date_ = allowed;
  showDate(true);
  if (changed) sendActions(ControlEvent::valueChanged);
}

}  // namespace kit
