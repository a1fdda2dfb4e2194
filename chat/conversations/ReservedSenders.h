#pragma once

#include <string>

// The messaging service's reserved senders ("admin", "kindergarten", "user"): system channels
// with a fixed name and icon, never a person to befriend or open a profile of.
struct ReservedSender {
  const char* id;
  const char* name;
  const char* icon;

  // The reserved sender with that messaging name; nullptr for anyone else.
  static const ReservedSender* find(const std::string& userName);
  static bool isReserved(const std::string& userName) { return find(userName) != nullptr; }
};
