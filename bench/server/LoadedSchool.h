#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "server/SchoolService.h"

namespace bench {

// A seeded school service on a free loopback port over a data folder of its own, holding a given
// number of other logins beside the one whose requests the benchmark signs.
class LoadedSchool {
 public:
  explicit LoadedSchool(int storedSessions);
  ~LoadedSchool();
  LoadedSchool(const LoadedSchool&) = delete;
  LoadedSchool& operator=(const LoadedSchool&) = delete;

  int port() const { return port_; }
  // A form body as the application signs it: the version check (no login).
  std::string versionBody() const;
  // A form body as the application signs it for its login: a look-up of a messaging account.
  std::string signedLookupBody() const;
  // A token of the relay for the benchmark's login (logged in anew), and what its polls ask for
  // to be held until a message comes.
  std::string relayToken() const;
  std::string relayPollTarget(const std::string& relayToken) const;
  // What a poll asks for to be answered at once (from past the mailbox's end).
  std::string relayAnsweredPollTarget() const;
  // A relay request other than a poll: the user's groups.
  std::string relayGroupsTarget() const;

 private:
  void storeSessions(int count);
  std::string relayPollPath() const;  // with a relay

  std::filesystem::path folder_;
  school::SchoolSettings settings_;
  std::unique_ptr<school::SchoolService> service_;
  std::string token_;
  std::string device_;
  int port_ = 0;
};

}  // namespace bench
