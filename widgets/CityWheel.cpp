/*
 * Feeds a three-column province, city and area picker from a JSON array in the bundle. The wheel
 * remembers the chosen province and city rows, and column rebuilds each column's names from them
 * on every request. Anything malformed becomes an empty list or an empty name. Choosing a province
 * or city reloads the columns to its right and resets them to row 0.
 */
#include "widgets/CityWheel.h"

#include "kit/foundation/Bundle.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/JsonParse.h"

namespace {

enum Column { provinceColumn = 0, cityColumn = 1, areaColumn = 2, columnCount = 3 };

const kit::Value& emptyList() {
  // A function-local static, so listAt can return a reference that outlives the call.
  static const kit::Value empty = kit::Value::array();
  return empty;
}

// The element's list under `key`, or an empty list for anything malformed.
const kit::Value& listAt(const kit::Value& list, int index, const char* key) {
  // A non-array list, an out-of-range index, a non-object element, or a missing or non-array key
  // all return the shared empty list. For example, citiesOf(-1) gives no cities.
  if (!list.is_array() || index < 0 || index >= static_cast<int>(list.size())) return emptyList();
  const kit::Value& element = list[static_cast<std::size_t>(index)];
  if (!element.is_object()) return emptyList();
  const auto found = element.find(key);
  return found != element.end() && found->is_array() ? *found : emptyList();
}

std::string nameOf(const kit::Value& element) {
  // An element is either a bare string or an object with a string "name". Anything else becomes a
  // blank row.
  if (element.is_string()) return element.get<std::string>();
  if (element.is_object()) {
    const auto name = element.find("name");
    if (name != element.end() && name->is_string()) return name->get<std::string>();
  }
  return {};
}

}  // namespace

std::shared_ptr<CityWheel> CityWheel::fromBundle() {
  const auto path = kit::Bundle::pathForResource(resourceName, "json");
  // Returns null if the resource is missing or unreadable, or if it is not a top-level array.
  if (path.empty()) return nullptr;
  const auto bytes = kit::readFile(path);
  if (!bytes) return nullptr;
  kit::Value provinces = kit::parseJson(*bytes);
  if (!provinces.is_array()) return nullptr;
  return std::make_shared<CityWheel>(std::move(provinces));
}

CityWheel::CityWheel(kit::Value provinces) : provinces_(std::move(provinces)) {}

void CityWheel::attach(kit::PickerView& wheel) {
  // weak_from_this yields an empty pointer unless a shared_ptr owns the wheel, as it does when
  // fromBundle makes it.
  wheel.setDataSource(weak_from_this());
  wheel.setDelegate(weak_from_this());
  wheel.reloadAllComponents();
}

const kit::Value& CityWheel::citiesOf(int province) const { return listAt(provinces_, province, "city"); }

const kit::Value& CityWheel::areasOf(int province, int city) const { return listAt(citiesOf(province), city, "area"); }

std::vector<std::string> CityWheel::column(int component, int province, int city) const {
  // Any component other than province or city is treated as the area column.
  const kit::Value& list = component == provinceColumn ? provinces_
                           : component == cityColumn   ? citiesOf(province)
                                                       : areasOf(province, city);
  std::vector<std::string> names;
  if (list.is_array()) {
    for (const auto& element : list) names.push_back(nameOf(element));
  }
  return names;
}

int CityWheel::numberOfComponentsInPickerView(kit::PickerView& pickerView) {
  (void)pickerView;
  return columnCount;
}

int CityWheel::numberOfRowsInComponent(kit::PickerView& pickerView, int component) {
  (void)pickerView;
  return static_cast<int>(column(component, province_, city_).size());
}

std::string CityWheel::titleForRow(kit::PickerView& pickerView, int row, int component) {
  (void)pickerView;
  const auto names = column(component, province_, city_);
  return row >= 0 && row < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(row)] : std::string();
}

void CityWheel::didSelectRow(kit::PickerView& pickerView, int row, int component) {
  if (component == provinceColumn) {
    province_ = row;
    // The city resets to 0 before the reloads, so the area column reads the first city's areas.
    city_ = 0;
    pickerView.reloadComponent(cityColumn);
    pickerView.selectRow(0, cityColumn, false);
    pickerView.reloadComponent(areaColumn);
    pickerView.selectRow(0, areaColumn, false);
  } else if (component == cityColumn) {
    city_ = row;
    pickerView.reloadComponent(areaColumn);
    pickerView.selectRow(0, areaColumn, false);
  }
}

std::string CityWheel::chosenText(const kit::PickerView& wheel) const {
  const int province = wheel.selectedRowInComponent(provinceColumn);
  const int city = wheel.selectedRowInComponent(cityColumn);
  const int area = wheel.selectedRowInComponent(areaColumn);
  // Uses the picker's selected rows rather than province_ and city_. An out-of-range row adds an
  // empty name, but its separating space is kept.
  const auto pick = [&](int component, int row) {
    const auto names = column(component, province, city);
    return row >= 0 && row < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(row)] : std::string();
  };
  return pick(provinceColumn, province) + " " + pick(cityColumn, city) + " " + pick(areaColumn, area);
}
