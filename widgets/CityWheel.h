#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"
#include "kit/ui/PickerView.h"

// The province, city and area columns of the city panel, from the bundle's "citys.json": an
// array of provinces {"name", "city": [{"name", "area": [names]}]}. Choosing a province shows
// its cities from the first, choosing a city shows its areas from the first.
class CityWheel : public kit::PickerViewDataSource,
                  public kit::PickerViewDelegate,
                  public std::enable_shared_from_this<CityWheel> {
 public:
  static constexpr const char* resourceName = "citys";

  // Nothing when the resource is missing or is not an array.
  static std::shared_ptr<CityWheel> fromBundle();
  explicit CityWheel(kit::Value provinces);

  // Becomes the wheel's data source and delegate; the wheel holds it weakly.
  void attach(kit::PickerView& wheel);
  // "province city area" of the rows chosen in `wheel`.
  std::string chosenText(const kit::PickerView& wheel) const;

  int numberOfComponentsInPickerView(kit::PickerView& pickerView) override;
  int numberOfRowsInComponent(kit::PickerView& pickerView, int component) override;
  std::string titleForRow(kit::PickerView& pickerView, int row, int component) override;
  void didSelectRow(kit::PickerView& pickerView, int row, int component) override;

 private:
  // Names of one column given the rows chosen to its left.
  std::vector<std::string> column(int component, int province, int city) const;
  const kit::Value& citiesOf(int province) const;
  const kit::Value& areasOf(int province, int city) const;

  kit::Value provinces_;
  int province_ = 0;
  int city_ = 0;
};
