/*
 * Builds the service's fixed list of subsystems and gathers their schema. The constructor first
 * makes the subsystems that others depend on and passes them by reference to their dependents. It
 * then moves every subsystem into all_ in opening order and keeps a raw pointer to the camera one.
 */
#include "server/SchoolSubsystems.h"

#include "server/account/AccountSubsystem.h"
#include "server/camera/CameraSubsystem.h"
#include "server/chat/ChatSubsystem.h"
#include "server/circles/CirclesSubsystem.h"
#include "server/home/HomeSubsystem.h"
#include "server/media/MediaSubsystem.h"
#include "server/relay/RelaySubsystem.h"
#include "server/schoolday/SchooldaySubsystem.h"
#include "server/store/SchoolStore.h"

namespace school {

SchoolSubsystems::SchoolSubsystems() {
  auto camera = std::make_unique<CameraSubsystem>();
  auto chat = std::make_unique<ChatSubsystem>();
  auto circles = std::make_unique<CirclesSubsystem>();
  // schoolday and home hold references to camera, chat and circles, all owned by all_. Those come
  // earlier in all_, so their books are open before their dependents open.
  auto schoolday = std::make_unique<SchooldaySubsystem>(*camera);
  auto home = std::make_unique<HomeSubsystem>(*chat, *circles);
  // Taken before the move; moving the unique_ptr does not move the object, so the pointer stays
  // valid.
  camera_ = camera.get();
  all_.push_back(std::make_unique<AccountSubsystem>());
  all_.push_back(std::move(camera));
  all_.push_back(std::move(chat));
  all_.push_back(std::move(circles));
  all_.push_back(std::move(schoolday));
  all_.push_back(std::move(home));
  all_.push_back(std::make_unique<MediaSubsystem>());
  all_.push_back(std::make_unique<RelaySubsystem>());
}

SchoolSubsystems::~SchoolSubsystems() = default;

SchoolSchema SchoolSubsystems::schema() const {
  SchoolSchema schema;
  // The shared store's tables: accounts, schools, classes, children, sessions and chat groups.
  schema.add({2, nullptr, &SchoolStore::tables});
  for (const auto& subsystem : all_) subsystem->registerTables(schema);
  return schema;
}

// A throwaway set of subsystems, made only to collect their schema steps.
SchoolSchema schoolSchema() { return SchoolSubsystems().schema(); }

}  // namespace school
