#pragma once

#include <memory>

#include "services/Services.h"

class Settings;

namespace services {
class MessagingHub;
}

// The one place that makes the implementations of the outside services the application runs
// with, keeping their files under the home folder.
class ServicesFactory {
 public:
  // What the running application uses: messaging through the school service's relay when the
  // settings name "messaging"."relay_url", objects through the service's store when they name
  // "object_store"."endpoint", the camera cloud over the network when they name
  // "camera_cloud"."url"; each falls back to its in-process stand-in otherwise.
  static services::Services fromSettings(const Settings& settings);
  // Everything within this process; messaging goes through a hub of its own, for the settings'
  // messaging app key.
  static services::Services inProcess(const Settings& settings);
  // Everything within this process; messaging goes through `hub`, which others (tests, a demo)
  // can also reach.
  static services::Services inProcess(std::shared_ptr<services::MessagingHub> hub);

 private:
  ServicesFactory() = delete;
};
