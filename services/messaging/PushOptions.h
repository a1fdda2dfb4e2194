#pragma once

namespace services {

// How the service pushes to this user while the application is away.
struct PushOptions {
  // The numbers are the service's: silenced all day, or not silenced.
  enum class NoDisturbStatus { allDay = 0, off = 2 };

  NoDisturbStatus noDisturbStatus = NoDisturbStatus::off;

  bool operator==(const PushOptions&) const = default;
};

}  // namespace services
