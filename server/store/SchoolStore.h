#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/home/Profile.h"
#include "server/seed/SchoolSeed.h"
#include "server/store/AccountCache.h"
#include "server/store/SchoolRecords.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;

// The school's accounts, classes, children, logins and chat groups, shared by the HTTP worker
// threads. Each write is one transaction, and a failed write is taken back so that the data stays
// as it was; reads do not wait for writes. Accounts read once are kept in memory until one is
// written.
class SchoolStore {
 public:
  explicit SchoolStore(SchoolDatabase& database);
  SchoolStore(const SchoolStore&) = delete;
  SchoolStore& operator=(const SchoolStore&) = delete;

  bool hasAccounts() const;
  kit::Result<void> insertSeed(const SchoolSeed& seed);

  std::optional<Account> accountById(RecordId id) const;
  std::optional<Account> accountByPhone(const std::string& phone) const;
  std::optional<Account> accountByMessagingName(const std::string& name) const;
  kit::Result<void> setPasswordHash(RecordId accountId, const std::string& hash);
  kit::Result<void> setMessagingAccount(RecordId accountId, const std::string& name, const std::string& password);
  kit::Result<void> setOwnProfile(RecordId accountId, const OwnProfile& profile);

  std::optional<Kindergarten> kindergarten(RecordId id) const;
  std::optional<SchoolClass> schoolClass(RecordId id) const;
  std::optional<Kid> kidOfParent(RecordId parentId) const;
  std::vector<Kid> kidsOfClass(RecordId classId) const;
  kit::Result<void> setKidProfile(RecordId kidId, const KidProfile& profile);

  kit::Result<void> addSession(const Session& session);
  std::optional<Session> session(const std::string& tokenHash) const;
  // An unknown or ended login is left as it is.
  kit::Result<void> endSession(const std::string& tokenHash);
  // Drops logins that expired before a time, so the table does not grow for ever.
  void forgetSessionsExpiredBefore(double time);
  // The devices of the account's logins that are neither ended nor expired at now.
  std::vector<std::string> liveDevicesOf(RecordId accountId, double now) const;

  std::optional<ChatGroup> chatGroup(const std::string& groupId) const;
  std::vector<GroupMember> groupMembers(const std::string& groupId) const;
  // The groups the account is a member of.
  std::vector<ChatGroup> chatGroupsOf(RecordId accountId) const;
  // The member's own name in the group; a failure when it is no member or the write failed.
  kit::Result<void> setGroupNickname(const std::string& groupId, RecordId accountId, const std::string& nickname);
  // Takes the account out of the group; a failure when it was no member or the write failed.
  kit::Result<void> removeGroupMember(const std::string& groupId, RecordId accountId);

  std::vector<AppRelease> releases() const;
  kit::Result<void> addClientReport(RecordId accountId, const std::string& deviceNo, const kit::Value& report,
                                    double receivedAt);
  // How many crash reports of the device arrived after `since`.
  std::size_t clientReportCount(const std::string& deviceNo, double since) const;

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  // Runs a write of the account table, then forgets the kept accounts, whether it landed or not.
  template <typename Write>
  kit::Result<void> writeAccounts(Write&& write);

  SchoolDatabase& database_;
  mutable AccountCache accounts_;
};

}  // namespace school
