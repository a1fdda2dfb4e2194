/*
 * Keeps one store row per camera id, holding the rest's length and the whole-second main-clock
 * time it began, both as text. `saveCameraTime` writes or overwrites that row and saves.
 * `isCameraTime` converts the texts back to numbers and subtracts.
 */
#include "schoolday/live/CameraWaitTime.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/RunLoop.h"
#include "schoolday/live/LiveModel.h"

namespace {

// The integer value of a stored text, held within the result's range.
std::int32_t restLengthOf(const std::string& text) {
  const long long value = std::strtoll(text.c_str(), nullptr, 10);
  // strtoll gives 0 for text with no number. Negatives clamp to 0 and values past int32 clamp to
  // its maximum, so "-5" gives 0.
  return static_cast<std::int32_t>(std::clamp<long long>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

const kit::EntityDescription& CameraWaitTime::entity() {
  static const kit::EntityDescription description = kit::EntityDescription::withTextAttributes(
      "CameraWaitTime", {"id", "ntimelong", "add_time", "ys_camera_id", "user_id"}, {{{"id"}}});
  return description;
}

void CameraWaitTime::saveCameraTime(const LiveModel& camera) {
  auto& store = kit::Store::defaultStore();
  // Looked up by camera id only, so a second save for the same camera replaces the earlier rest
  // and its user_id.
  auto row = store.findFirst(entity(), {"id == %@", camera.id()});
  if (!row) row = store.insert(entity());
  row->setText("id", camera.id());
  row->setText("ntimelong", camera.ntimelong());
  // Rounded to whole seconds, so a rest can read up to half a second off.
  row->setText("add_time", std::to_string(std::llround(kit::RunLoop::main().now())));
  row->setText("ys_camera_id", camera.ys_camera_id());
  row->setText("user_id", UserData::getUserID());
  store.saveOrKeepPending();
}

std::int32_t CameraWaitTime::isCameraTime(const std::string& cameraId) {
  const auto row = kit::Store::defaultStore().findFirst(entity(), {"id == %@", cameraId});
  if (!row) return 0;
  const std::int32_t rest = restLengthOf(row->text("ntimelong"));
  const double elapsed = kit::RunLoop::main().now() - std::strtod(row->text("add_time").c_str(), nullptr);
  // A rest of 600 begun 100 s ago leaves 500. An elapsed of 600 or more, or a rest of 0, reports
  // no rest.
  if (!std::isfinite(elapsed) || elapsed >= rest) return 0;
  // A clock set back before the rest began leaves the whole rest, never more.
  const double left = std::min(static_cast<double>(rest), static_cast<double>(rest) - elapsed);
  return static_cast<std::int32_t>(std::trunc(left));
}
