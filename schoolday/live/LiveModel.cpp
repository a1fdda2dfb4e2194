/*
 * Maps a camera to a row of the default store. `saveLiveData` copies a server dictionary into the
 * row with the camera's id, creating it if missing, and tags it with the current user. `getMyLive`
 * returns that user's rows as LiveModels that read and write their row directly. `delectNotinId`
 * prunes rows whose id the latest list lacks, and `setPlayState` returns the user's cameras to
 * idle. `saveLiveData` leaves "online" and "play_state" untouched, so a refreshed camera keeps
 * what its setters last wrote.
 */
#include "schoolday/live/LiveModel.h"

#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/data/EntityDescription.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"

namespace {

// The attributes a server dictionary fills, each from the key of its own name.
constexpr const char* kServerFields[] = {
    "id",           "name",         "des",     "remark", "classroom_id", "ys_camera_id", "ys_serial_number",
    "ys_device_id", "ys_cover_url", "is_open", "type",   "belong",       "ys_status",    "timelong",
    "ntimelong",    "class_name",   "state",   "msg",    "live_id"};

std::string idOf(const kit::Value& camera) {
  // A value that is not a dictionary gives the text of an empty value, as does a dictionary
  // without "id".
  return FuncPublic::objTostr(camera.is_object() ? camera.value("id", kit::Value()) : kit::Value());
}

}  // namespace

const kit::EntityDescription& LiveModel::entity() {
  using kit::AttributeType;
  static const kit::EntityDescription description("LiveModel",
                                                  {{"id", AttributeType::text},
                                                   {"name", AttributeType::text},
                                                   {"des", AttributeType::text},
                                                   {"remark", AttributeType::text},
                                                   {"classroom_id", AttributeType::text},
                                                   {"ys_camera_id", AttributeType::text},
                                                   {"ys_serial_number", AttributeType::text},
                                                   {"ys_device_id", AttributeType::text},
                                                   {"ys_cover_url", AttributeType::text},
                                                   {"is_open", AttributeType::text},
                                                   {"type", AttributeType::text},
                                                   {"belong", AttributeType::text},
                                                   {"ys_status", AttributeType::text},
                                                   {"timelong", AttributeType::text},
                                                   {"ntimelong", AttributeType::text},
                                                   {"class_name", AttributeType::text},
                                                   {"state", AttributeType::text},
                                                   {"msg", AttributeType::text},
                                                   {"times", AttributeType::transformable},
                                                   {"live_id", AttributeType::text},
                                                   {"online", AttributeType::text},
                                                   {"play_state", AttributeType::text},
                                                   {"mr_user", AttributeType::text}},
                                                  {{{"id"}}, {{"mr_user"}}});
  return description;
}

void LiveModel::delectNotinId(const kit::Value& cameras) {
  kit::Value ids = kit::Value::array();
  // A camera without an id names nothing to keep; it must not make every other camera stale.
  for (const auto& camera : FuncPublic::objToArray(cameras)) {
    if (const auto id = idOf(camera); !id.empty()) ids.push_back(id);
  }
  // An empty list, or one whose rows all lack ids, deletes nothing, since NOT(id IN ()) would
  // match every stored camera.
  if (ids.empty()) return;
  auto& store = kit::Store::defaultStore();
  // The predicate has no "mr_user", so cameras stored for any user are pruned by this list.
  store.deleteAll(entity(), {"NOT(id IN %@)", ids});
  store.saveOrKeepPending();
}

LiveModel LiveModel::saveLiveData(const kit::Value& server) {
  const kit::Value camera = FuncPublic::objToDic(server);
  auto& store = kit::Store::defaultStore();
  const std::string id = idOf(camera);
  // A stored id is updated in place, whoever stored it, and is then retagged with the current
  // user.
  auto row = store.findFirst(entity(), {"id == %@", id});
  if (!row) row = store.insert(entity());
  for (const char* field : kServerFields) row->setText(field, FuncPublic::objTostr(camera.value(field, kit::Value())));
  // "times" is stored as an array value, not text, matching its transformable attribute.
  row->setValue("times", FuncPublic::objToArray(camera.value("times", kit::Value())));
  row->setText("mr_user", UserData::getUserID());
  // Called once per camera, so a list of n cameras saves n times.
  store.saveOrKeepPending();
  return LiveModel(std::move(row));
}

std::vector<LiveModel> LiveModel::getMyLive() {
  // Only rows tagged with the current user's id.
  auto rows = kit::Store::defaultStore().findAll(entity(), {"mr_user == %@", UserData::getUserID()});
  std::vector<LiveModel> cameras;
  cameras.reserve(rows.size());
  for (auto& row : rows) cameras.emplace_back(std::move(row));
  return cameras;
}

void LiveModel::setPlayState() {
  // Each row is changed through its model, and the single save after the loop stores all of them.
  for (auto& camera : getMyLive()) camera.setPlay_state(idle);
  kit::Store::defaultStore().saveOrKeepPending();
}

// A LiveModel is a view of its row: copies share the same row, and each getter reads its current
// value.
LiveModel::LiveModel(std::shared_ptr<kit::Row> row) : row_(std::move(row)) {}

std::string LiveModel::id() const { return row_->text("id"); }
std::string LiveModel::name() const { return row_->text("name"); }
std::string LiveModel::des() const { return row_->text("des"); }
std::string LiveModel::remark() const { return row_->text("remark"); }
std::string LiveModel::classroom_id() const { return row_->text("classroom_id"); }
std::string LiveModel::ys_camera_id() const { return row_->text("ys_camera_id"); }
std::string LiveModel::ys_serial_number() const { return row_->text("ys_serial_number"); }
std::string LiveModel::ys_device_id() const { return row_->text("ys_device_id"); }
std::string LiveModel::ys_cover_url() const { return row_->text("ys_cover_url"); }
std::string LiveModel::is_open() const { return row_->text("is_open"); }
std::string LiveModel::type() const { return row_->text("type"); }
std::string LiveModel::belong() const { return row_->text("belong"); }
std::string LiveModel::ys_status() const { return row_->text("ys_status"); }
std::string LiveModel::timelong() const { return row_->text("timelong"); }
std::string LiveModel::ntimelong() const { return row_->text("ntimelong"); }
std::string LiveModel::class_name() const { return row_->text("class_name"); }
std::string LiveModel::state() const { return row_->text("state"); }
std::string LiveModel::msg() const { return row_->text("msg"); }
kit::Value LiveModel::times() const { return FuncPublic::objToArray(row_->value("times")); }
std::string LiveModel::live_id() const { return row_->text("live_id"); }
std::string LiveModel::online() const { return row_->text("online"); }
std::string LiveModel::play_state() const { return row_->text("play_state"); }
std::string LiveModel::mr_user() const { return row_->text("mr_user"); }

// Setters change the row only; a later `saveOrKeepPending` stores them, as `setPlayState` does.
void LiveModel::setOnline(const std::string& online) { row_->setText("online", online); }
void LiveModel::setPlay_state(const std::string& state) { row_->setText("play_state", state); }
