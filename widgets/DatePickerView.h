#pragma once

#include <memory>
#include <string_view>

#include "kit/ui/DatePicker.h"
#include "kit/ui/PickerView.h"
#include "kit/ui/View.h"

// Hears the result of a picker panel; it reads the chosen date or rows from the wheel.
class DatePickerViewDelegate {
 public:
  virtual ~DatePickerViewDelegate() = default;
  virtual void doChangeDate(kit::DatePicker& datePicker) { (void)datePicker; }
  virtual void doCityChange(kit::PickerView& pickerView) { (void)pickerView; }
};

// The bottom picker panel of the forms, over a dimmed screen: a date wheel, or an empty
// three-column wheel that the opening screen fills, under "取消" and "确定". It puts itself on
// the key window when made, and a tap above its buttons closes it as "取消" does.
class DatePickerView : public kit::View {
 public:
  static constexpr double dateWheelHeight = 200;
  static constexpr double cityWheelHeight = 220;  // reaches below the panel's bottom
  static constexpr double buttonHeight = 40;
  static constexpr const char* presetFormat = "yyyy-MM-dd";

  // A date panel on the current moment.
  static std::shared_ptr<DatePickerView> initWithFrame(kit::Rect frame);
  // A city panel; its wheel has no data source or delegate until the opening screen sets them.
  static std::shared_ptr<DatePickerView> initWithCityFrame(kit::Rect frame);

  std::shared_ptr<DatePickerViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<DatePickerViewDelegate> delegate) { delegate_ = std::move(delegate); }
  // nullptr on the panel of the other kind.
  const std::shared_ptr<kit::DatePicker>& mDatePicker() const { return mDatePicker_; }
  const std::shared_ptr<kit::PickerView>& mPickerView() const { return mPickerView_; }

  // Puts the date wheel on the day a "yyyy-MM-dd" text names; other texts leave it as it is.
  bool presetDate(std::string_view text);

  void cancelAction();
  void okAction();
  void cityOkAction();

  // An empty panel, for make_shared; the factories build and show it.
  explicit DatePickerView(kit::Rect frame);

 private:
  static void putOnKeyWindow(const std::shared_ptr<DatePickerView>& panel);
  void layOut(const std::shared_ptr<kit::View>& wheel, double wheelHeight, void (DatePickerView::*confirm)());

  std::weak_ptr<DatePickerViewDelegate> delegate_;
  std::shared_ptr<kit::DatePicker> mDatePicker_;
  std::shared_ptr<kit::PickerView> mPickerView_;
};
