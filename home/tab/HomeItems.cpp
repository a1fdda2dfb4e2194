#include "home/tab/HomeItems.h"

#include <system_error>

#include "core/helpers/FuncPublic.h"
#include "core/text/ObjectForKey.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/PropertyList.h"

namespace {

kit::Value readArray(const std::filesystem::path& file) {
  if (file.empty()) return kit::Value::array();
  auto list = kit::readPropertyList(file);
  if (!list || !list.value().is_array()) return kit::Value::array();
  return std::move(list).value();
}

}  // namespace

std::filesystem::path HomeItems::storedFile() { return kit::AppPaths::documents() / "homeItems.plist"; }

std::optional<kit::Value> HomeItems::stored() {
  kit::Value list = readArray(storedFile());
  if (list.size() != count) return std::nullopt;
  return list;
}

bool HomeItems::storedIsDamaged() {
  std::error_code error;
  return std::filesystem::exists(storedFile(), error) && !stored();
}

kit::Value HomeItems::bundled() { return readArray(kit::Bundle::pathForResource("HomeMenuItems", "plist")); }

kit::Result<void> HomeItems::store(const kit::Value& items) { return kit::writePropertyList(storedFile(), items); }

std::string HomeItems::title(const kit::Value& item) { return FuncPublic::objTostr(objectForKey(item, "title")); }
