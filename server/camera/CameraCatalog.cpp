/*
 * Loads the list of live cameras from a JSON file once and answers lookups by class, id, cloud
 * camera id and serial number. read turns the file into LiveCamera values, and any missing or
 * mistyped field becomes a failure that names the file. The lookups then scan the list in file
 * order.
 */
#include "server/camera/CameraCatalog.h"

#include <fstream>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"

namespace school {
namespace {

// Throws the value's exception for a missing or mistyped field.
LiveCamera cameraFrom(const kit::Value& json) {
  // Fields read with at are required; fields read with value fall back to a default when absent,
  // such as classroom_id to 0.
  LiveCamera camera;
  camera.id = json.at("id").get<RecordId>();
  camera.liveId = json.at("live_id").get<RecordId>();
  camera.classId = json.at("class_id").get<RecordId>();
  camera.classroomId = json.value("classroom_id", RecordId{0});
  camera.name = json.at("name").get<std::string>();
  camera.des = json.value("des", "");
  camera.remark = json.value("remark", "");
  camera.cloudCameraId = json.at("ys_camera_id").get<std::string>();
  camera.serialNumber = json.at("ys_serial_number").get<std::string>();
  camera.deviceId = json.value("ys_device_id", "");
  camera.online = json.at("online").get<bool>();
  // Each period needs both a start_time and an end_time.
  for (const auto& period : json.at("times")) {
    camera.times.push_back({period.at("start_time").get<std::string>(), period.at("end_time").get<std::string>()});
  }
  camera.msg = json.value("msg", "");
  camera.watchSeconds = json.at("timelong").get<long long>();
  camera.restSeconds = json.at("ntimelong").get<long long>();
  return camera;
}

}  // namespace

kit::Result<CameraCatalog> CameraCatalog::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the camera file " + file.string()));
  // A file that does not yield a JSON object is refused by the next check.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  if (!json.is_object()) return kit::failure(schoolError("the camera file " + file.string() + " is not a JSON object"));
  CameraCatalog catalog;
  // Any required field that is missing or mistyped, at the top level or in one camera, fails the
  // whole file.
  try {
    catalog.liveMsg_ = json.at("live_msg").get<std::string>();
    for (const auto& camera : json.at("cameras")) catalog.cameras_.push_back(cameraFrom(camera));
  } catch (const kit::Value::exception& wrongType) {
    return kit::failure(schoolError("the camera file " + file.string() + " is malformed: " + wrongType.what()));
  }
  return catalog;
}

std::vector<LiveCamera> CameraCatalog::ofClass(RecordId classId) const {
  std::vector<LiveCamera> found;
  for (const auto& camera : cameras_) {
    // A class id of 0 matches no camera.
    if (classId != 0 && camera.classId == classId) found.push_back(camera);
  }
  return found;
}

std::optional<LiveCamera> CameraCatalog::byId(RecordId id) const {
  return find([&](const LiveCamera& camera) { return camera.id == id; });
}

std::optional<LiveCamera> CameraCatalog::byCloudCameraId(const std::string& cloudCameraId) const {
  return find([&](const LiveCamera& camera) { return camera.cloudCameraId == cloudCameraId; });
}

std::optional<LiveCamera> CameraCatalog::bySerialNumber(const std::string& serialNumber) const {
  return find([&](const LiveCamera& camera) { return camera.serialNumber == serialNumber; });
}

template <class Matches>
std::optional<LiveCamera> CameraCatalog::find(Matches matches) const {
  for (const auto& camera : cameras_) {
    if (matches(camera)) return camera;
  }
  return std::nullopt;
}

}  // namespace school
