#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Timer.h"
#include "kit/ui/PickerWheel.h"
#include "kit/ui/View.h"

namespace kit {

class PickerView;

class PickerViewDataSource {
 public:
  virtual ~PickerViewDataSource() = default;
  virtual int numberOfComponentsInPickerView(PickerView& pickerView) = 0;
  virtual int numberOfRowsInComponent(PickerView& pickerView, int component) = 0;
};

// Every method has an empty default.
class PickerViewDelegate {
 public:
  virtual ~PickerViewDelegate() = default;
  virtual std::string titleForRow(PickerView& pickerView, int row, int component);
  // Called when a wheel the user moved comes to rest on another row (not for selectRow).
  virtual void didSelectRow(PickerView& pickerView, int row, int component);
  // 0 or less: the components share the width equally.
  virtual double widthForComponent(PickerView& pickerView, int component);
};

// Wheels of rows side by side, one per component, the selected rows in a band across the middle.
// A drag turns the wheel under the finger and a release lets it run on by its speed and snap to
// a row; a tap on a row above or below the band turns it there.
class PickerView : public View {
 public:
  static constexpr double rowHeight = 36;

  PickerView();
  explicit PickerView(Rect frame);
  ~PickerView() override;

  void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
  void setDelegate(std::weak_ptr<PickerViewDelegate> delegate);
  std::shared_ptr<PickerViewDataSource> dataSource() const { return dataSource_.lock(); }
  std::shared_ptr<PickerViewDelegate> delegate() const { return delegate_.lock(); }

  int numberOfComponents() const;
  int numberOfRowsInComponent(int component) const;
  // Asks the data source again; selections stay where the new counts allow.
  void reloadAllComponents();
  void reloadComponent(int component);

  void selectRow(int row, int component, bool animated);
  // -1 for a component without rows.
  int selectedRowInComponent(int component) const;

  // Where a component's wheel lies, and the centre of one of its rows as drawn now.
  Rect componentFrame(int component) const;
  Point centerOfRow(int row, int component) const;

  void draw(Canvas& canvas) override;
  void touchesBegan(const Touches& touches) override;
  void touchesMoved(const Touches& touches) override;
  void touchesEnded(const Touches& touches) override;
  void touchesCancelled(const Touches& touches) override;

 private:
  struct Drag {
    int component = -1;
    double startY = 0;
    double lastY = 0;
    double lastTime = 0;
    double rowsPerSecond = 0;
    bool moved = false;
  };

  int componentAt(double x) const;
  void startMotion();
  void stepMotion();
  // Asks the data source on first use.
  void ensureData() const;

  std::weak_ptr<PickerViewDataSource> dataSource_;
  std::weak_ptr<PickerViewDelegate> delegate_;
  std::vector<PickerWheel> wheels_;
  // Per wheel: the row it rested on before the user moved it, or -1 when it was not moved.
  std::vector<int> rowBeforeTouch_;
  std::shared_ptr<Timer> timer_;
  Drag drag_;
  bool loaded_ = false;
};

}  // namespace kit
