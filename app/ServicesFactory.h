#pragma once

#include <memory>

#include "services/Services.h"

class Settings;

namespace services {
class MessagingHub;
}

// The one place that makes the implementations of the outside services the application runs
// with. For now they all work within this process, keeping their files under the home folder.
class ServicesFactory {
 public:
  // Messaging goes through a hub of its own, for the settings' messaging app key.
  static services::Services inProcess(const Settings& settings);
  // Messaging goes through `hub`, which others (tests, a demo) can also reach.
  static services::Services inProcess(std::shared_ptr<services::MessagingHub> hub);

 private:
  ServicesFactory() = delete;
};
