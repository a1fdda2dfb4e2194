#pragma once

#include <string>
#include <vector>

#include "server/store/SchoolRecords.h"

namespace school {

// A daily viewing period as times of day, "HH:mm" or "HH:mm:ss", both ends included.
struct ViewingPeriod {
  std::string startTime;
  std::string endTime;
};

// A classroom camera as the school knows it, with its address in the camera cloud.
struct LiveCamera {
  RecordId id = 0;
  RecordId liveId = 0;
  RecordId classId = 0;
  RecordId classroomId = 0;
  std::string name;
  std::string des;
  std::string remark;
  std::string cloudCameraId;  // "ys_camera_id"
  std::string serialNumber;   // "ys_serial_number"
  std::string deviceId;       // "ys_device_id"
  bool online = false;
  std::vector<ViewingPeriod> times;
  std::string msg;  // shown in place of the periods when there are none
  long long watchSeconds = 0;
  long long restSeconds = 0;
};

}  // namespace school
