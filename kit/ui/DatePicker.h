#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/Date.h"
#include "kit/ui/Control.h"

namespace kit {

class PickerView;

enum class DatePickerMode { time, date, dateAndTime };

// Year, month and day wheels (date), hour and minute wheels (time), or all five, in a time zone
// (the device's by default). The date stays between the minimum and the maximum: a wheel turned
// past either turns back to it. A change the user makes sends valueChanged; setDate sends none.
class DatePicker : public Control {
 public:
  static constexpr int firstYear = 1900;
  static constexpr int lastYear = 2100;
  enum class Part { year, month, day, hour, minute };

  DatePicker();
  explicit DatePicker(Rect frame);
  ~DatePicker() override;

  DatePickerMode datePickerMode() const { return mode_; }
  void setDatePickerMode(DatePickerMode mode);
  Date date() const { return date_; }
  void setDate(Date date, bool animated = false);
  const std::optional<Date>& minimumDate() const { return minimumDate_; }
  void setMinimumDate(std::optional<Date> date);
  const std::optional<Date>& maximumDate() const { return maximumDate_; }
  void setMaximumDate(std::optional<Date> date);
  const std::string& timeZoneId() const { return calendar_.timeZoneId(); }
  void setTimeZone(std::string timeZoneId);

  // The wheels, left to right, and what each shows.
  const std::shared_ptr<PickerView>& pickerView() const { return picker_; }
  const std::vector<Part>& parts() const { return parts_; }

  void layoutSubviews() override;

 private:
  class Wheels;

  Date clamped(Date date) const;
  // Turns the wheels to the date.
  void showDate(bool animated);
  // The user turned a wheel.
  void wheelChanged(int component);

  DatePickerMode mode_ = DatePickerMode::dateAndTime;
  std::vector<Part> parts_;
  Calendar calendar_;
  Date date_ = 0;
  DateComponents shown_;
  std::optional<Date> minimumDate_;
  std::optional<Date> maximumDate_;
  std::shared_ptr<Wheels> wheels_;
  std::shared_ptr<PickerView> picker_;
};

}  // namespace kit
