#pragma once

#include <memory>
#include <string>
#include <vector>

#include "kit/foundation/Value.h"

namespace kit {
class EntityDescription;
class Row;
}  // namespace kit

// The cached cameras of "/Live/lists", one row per camera, keyed by the server's id. The list
// read and the play-state reset take the logged-in user's rows; an update finds a camera of any
// user and moves it to the one logged in; stale cameras go for every user. Main thread only;
// every change is saved at once.
//
// A LiveModel is a handle on one live store row: screens that hold it see each other's edits.
class LiveModel {
 public:
  // `play_state` values.
  static constexpr const char* idle = "0";
  static constexpr const char* playing = "1";  // or starting
  static constexpr const char* paused = "2";   // or stopped

  static const kit::EntityDescription& entity();

  // Deletes every cached camera, of any user, that the reply's list lacks. An empty list, or
  // one without a single id, deletes nothing.
  static void delectNotinId(const kit::Value& cameras);
  // Upserts a camera from a server dictionary by its "id"; `online` and `play_state` stay.
  static LiveModel saveLiveData(const kit::Value& camera);
  static std::vector<LiveModel> getMyLive();
  static void setPlayState();

  explicit LiveModel(std::shared_ptr<kit::Row> row);

  const std::shared_ptr<kit::Row>& row() const { return row_; }
  bool operator==(const LiveModel& other) const { return row_ == other.row_; }

  std::string id() const;
  std::string name() const;
  std::string des() const;
  std::string remark() const;
  std::string classroom_id() const;
  std::string ys_camera_id() const;
  std::string ys_serial_number() const;
  std::string ys_device_id() const;
  std::string ys_cover_url() const;
  std::string is_open() const;
  std::string type() const;
  std::string belong() const;
  std::string ys_status() const;
  std::string timelong() const;
  std::string ntimelong() const;
  std::string class_name() const;
  std::string state() const;
  std::string msg() const;
  kit::Value times() const;  // an array of {"start_time", "end_time"}
  std::string live_id() const;
  std::string online() const;  // "1" once the cloud reported the camera online
  std::string play_state() const;
  std::string mr_user() const;

  // Both take effect with the store's next save.
  void setOnline(const std::string& online);
  void setPlay_state(const std::string& state);

 private:
  std::shared_ptr<kit::Row> row_;
};
