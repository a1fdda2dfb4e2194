#pragma once

#include <string>

// What reports tell of the device beyond the kit's own facts: its model's name and the kind of
// network it is on. The shell knows both and puts them into the application context at start-up.
class DeviceFacts {
 public:
  virtual ~DeviceFacts() = default;

  virtual std::string platform() const = 0;
  // "WIFI", "4G" and the like; " " when it cannot be told.
  virtual std::string networkType() const = 0;
};
