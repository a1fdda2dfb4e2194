/*
 * Gives the routes typed reads and writes over the service's tables in the shared SchoolDatabase.
 * Reads run on a reading connection and convert rows through the entities functions. Writes run on
 * the writing connection and pair each change with a lambda that puts back the previous values,
 * handed to saveOrUndo for a failed save. Account lookups go through a cache keyed by id, phone
 * and messaging name. Every method that changes Account rows writes through writeAccounts, which
 * empties that cache afterwards.
 */
#include "server/store/SchoolStore.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "server/SchoolError.h"
#include "server/store/RowIds.h"
#include "server/store/SchoolDatabase.h"
#include "server/store/SchoolEntities.h"

namespace school {
namespace {

// Reads the first row matching the predicate and converts it; no match gives an empty optional.
// Among several matches, the row is whichever findFirst returns.
template <typename Record>
std::optional<Record> firstOf(kit::Store& store, const kit::EntityDescription& entity, kit::Predicate predicate,
                              Record (*convert)(const kit::Row&)) {
  const auto row = store.findFirst(entity, std::move(predicate));
  if (!row) return std::nullopt;
  return convert(*row);
}

// Takes the running list by value and hands it back grown, so insertSeed can thread one list
// through every table and save all the rows in one call.
template <typename Record>
std::vector<std::shared_ptr<kit::Row>> insertAll(kit::Store& store, const kit::EntityDescription& entity,
                                                 const std::vector<Record>& records,
                                                 std::vector<std::shared_ptr<kit::Row>> inserted) {
  for (const auto& record : records) {
    auto row = store.insert(entity);
    entities::fill(*row, record);
    inserted.push_back(std::move(row));
  }
  return inserted;
}

// Accounts kept in memory: those of a large school, a few hundred bytes each, by each of three keys.
constexpr std::size_t kCachedAccounts = 4096;

}  // namespace

// The tables this store's schema step makes, ClientReport among them though it has no record type.
std::vector<const kit::EntityDescription*> SchoolStore::tables() {
  return {&entities::account(),     &entities::kindergarten(), &entities::schoolClass(),
          &entities::kid(),         &entities::session(),      &entities::chatGroup(),
          &entities::groupMember(), &entities::appRelease(),   &entities::clientReport()};
}

SchoolStore::SchoolStore(SchoolDatabase& database) : database_(database), accounts_(kCachedAccounts) {}

// Empties the account cache after the write whether it succeeded or failed, so no later lookup
// answers with a record read before the change.
template <typename Write>
kit::Result<void> SchoolStore::writeAccounts(Write&& write) {
  auto written = database_.write(std::forward<Write>(write));
  accounts_.forgetAll();
  return written;
}

// Counts on a reading connection; true once any account row exists, as after insertSeed.
bool SchoolStore::hasAccounts() const {
  return database_.read([](kit::Store& store) { return store.count(entities::account()) > 0; });
}

kit::Result<void> SchoolStore::insertSeed(const SchoolSeed& seed) {
  // Inserts kindergartens and classes before the accounts, kids, groups, members and releases
  // whose ids point at them, then saves every row in one call. The cache is cleared because
  // accounts are among them.
  return writeAccounts([&](kit::Store& store) {
    std::vector<std::shared_ptr<kit::Row>> rows;
    rows = insertAll(store, entities::kindergarten(), seed.kindergartens, std::move(rows));
    rows = insertAll(store, entities::schoolClass(), seed.classes, std::move(rows));
    rows = insertAll(store, entities::account(), seed.accounts, std::move(rows));
    rows = insertAll(store, entities::kid(), seed.kids, std::move(rows));
    rows = insertAll(store, entities::chatGroup(), seed.groups, std::move(rows));
    rows = insertAll(store, entities::groupMember(), seed.members, std::move(rows));
    rows = insertAll(store, entities::appRelease(), seed.releases, std::move(rows));
    return saveOrDrop(store, rows);
  });
}

std::optional<Account> SchoolStore::accountById(RecordId id) const {
  // The lambda reads from a reading connection when findOrRead needs it; an id with no row comes
  // back as an empty optional.
  return accounts_.byId.findOrRead(id, [&] {
    return database_.read([&](kit::Store& store) {
      return firstOf(store, entities::account(), {"id == %@", id}, &entities::accountFrom);
    });
  });
}

std::optional<Account> SchoolStore::accountByPhone(const std::string& phone) const {
  // An empty phone answers nothing without touching the cache or the file, so an account with no
  // phone is never matched by it.
  if (phone.empty()) return std::nullopt;
  return accounts_.byPhone.findOrRead(phone, [&] {
    return database_.read([&](kit::Store& store) {
      return firstOf(store, entities::account(), {"account == %@", phone}, &entities::accountFrom);
    });
  });
}

std::optional<Account> SchoolStore::accountByMessagingName(const std::string& name) const {
  // Many accounts may hold an empty easemob_username, so an empty name matches none rather than an
  // arbitrary one.
  if (name.empty()) return std::nullopt;
  return accounts_.byMessagingName.findOrRead(name, [&] {
    return database_.read([&](kit::Store& store) {
      return firstOf(store, entities::account(), {"easemob_username == %@", name}, &entities::accountFrom);
    });
  });
}

kit::Result<void> SchoolStore::setPasswordHash(RecordId accountId, const std::string& hash) {
  return writeAccounts([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(entities::account(), {"id == %@", accountId});
    // A missing account fails with missingRowError and writes nothing.
    if (!row) return kit::failure(missingRowError(entities::account()));
    // The old hash is copied before the change so the undo can put it back if the save fails.
    const std::string previous = row->text("password_hash");
    row->setText("password_hash", hash);
    return saveOrUndo(store, [&] { row->setText("password_hash", previous); });
  });
}

kit::Result<void> SchoolStore::setMessagingAccount(RecordId accountId, const std::string& name,
                                                   const std::string& password) {
  return writeAccounts([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(entities::account(), {"id == %@", accountId});
    if (!row) return kit::failure(missingRowError(entities::account()));
    // Both old values are kept so a failed save restores name and password together.
    const std::string previousName = row->text("easemob_username");
    const std::string previousPassword = row->text("easemob_password");
    row->setText("easemob_username", name);
    row->setText("easemob_password", password);
    return saveOrUndo(store, [&] {
      row->setText("easemob_username", previousName);
      row->setText("easemob_password", previousPassword);
    });
  });
}

namespace {

// Sets each text attribute that has a value; a failed save takes every one back.
kit::Result<void> setTexts(kit::Store& store, const std::shared_ptr<kit::Row>& row,
                           const std::vector<std::pair<const char*, const std::string*>>& changes) {
  std::vector<std::pair<const char*, std::string>> previous;
  // A null value leaves its attribute alone and records no previous value, so the undo restores
  // only the attributes it changed.
  for (const auto& [attribute, value] : changes) {
    if (!value) continue;
    previous.emplace_back(attribute, row->text(attribute));
    row->setText(attribute, *value);
  }
  return saveOrUndo(store, [&] {
    for (const auto& [attribute, value] : previous) row->setText(attribute, value);
  });
}

// Maps an empty text to null, which setTexts reads as leave unchanged.
const std::string* unlessEmpty(const std::string& text) { return text.empty() ? nullptr : &text; }

}  // namespace

kit::Result<void> SchoolStore::setOwnProfile(RecordId accountId, const OwnProfile& profile) {
  return writeAccounts([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(entities::account(), {"id == %@", accountId});
    if (!row) return kit::failure(missingRowError(entities::account()));
    // Only headerpic is skipped when empty; the other fields are written as given. An empty
    // nickname therefore clears the stored one, while an empty headerpic keeps the current
    // picture.
    return setTexts(store, row,
                    {{"headerpic", unlessEmpty(profile.headerpic)},
                     {"nickname", &profile.nickname},
                     {"realname", &profile.realname},
                     {"sex", &profile.sex},
                     {"birthday", &profile.birthday},
                     {"contact_address", &profile.contactAddress},
                     {"shipping_address", &profile.shippingAddress},
                     {"tel", &profile.tel}});
  });
}

kit::Result<void> SchoolStore::setKidProfile(RecordId kidId, const KidProfile& profile) {
  // Writes directly rather than through writeAccounts: only the Kid row changes, so the account
  // cache stays valid.
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(entities::kid(), {"id == %@", kidId});
    if (!row) return kit::failure(missingRowError(entities::kid()));
    return setTexts(
        store, row,
        {{"headerpic", unlessEmpty(profile.headerpic)}, {"sex", &profile.sex}, {"birthday", &profile.birthday}});
  });
}

// Uncached lookup by id on a reading connection; no row gives an empty optional.
std::optional<Kindergarten> SchoolStore::kindergarten(RecordId id) const {
  return database_.read([&](kit::Store& store) {
    return firstOf(store, entities::kindergarten(), {"id == %@", id}, &entities::kindergartenFrom);
  });
}

std::optional<SchoolClass> SchoolStore::schoolClass(RecordId id) const {
  return database_.read([&](kit::Store& store) {
    return firstOf(store, entities::schoolClass(), {"id == %@", id}, &entities::schoolClassFrom);
  });
}

// Gives only the first of the parent's kids, even if several rows carry this parent_id.
std::optional<Kid> SchoolStore::kidOfParent(RecordId parentId) const {
  return database_.read([&](kit::Store& store) {
    return firstOf(store, entities::kid(), {"parent_id == %@", parentId}, &entities::kidFrom);
  });
}

std::vector<Kid> SchoolStore::kidsOfClass(RecordId classId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<Kid> kids;
    for (const auto& row : store.findAll(entities::kid(), {"class_id == %@", classId})) {
      kids.push_back(entities::kidFrom(*row));
    }
    return kids;
  });
}

// The undo deletes the inserted row, so a failed save leaves no half-made session in the store.
kit::Result<void> SchoolStore::addSession(const Session& session) {
  return database_.write([&](kit::Store& store) {
    const auto row = store.insert(entities::session());
    entities::fill(*row, session);
    return saveOrUndo(store, [&] { store.deleteRow(row); });
  });
}

// Returns the session whatever its ended flag and expiry; the caller decides on both.
std::optional<Session> SchoolStore::session(const std::string& tokenHash) const {
  return database_.read([&](kit::Store& store) {
    return firstOf(store, entities::session(), {"token_hash == %@", tokenHash}, &entities::sessionFrom);
  });
}

kit::Result<void> SchoolStore::endSession(const std::string& tokenHash) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    const auto row = store.findFirst(entities::session(), {"token_hash == %@", tokenHash});
    // No such session, or one already ended, answers success without a save, so ending a session
    // twice does nothing more.
    if (!row || row->boolean("ended")) return {};
    row->setBoolean("ended", true);
    return saveOrUndo(store, [&] { row->setBoolean("ended", false); });
  });
}

// Uses a strict less-than: a session expiring exactly at time is kept. The save runs only when a
// row was deleted.
void SchoolStore::forgetSessionsExpiredBefore(double time) {
  database_.write([&](kit::Store& store) {
    // Nothing to take back on failure: the rows are stale whenever the deletion lands.
    if (store.deleteAll(entities::session(), {"expires_at < %@", time}) > 0) store.saveOrKeepPending();
  });
}

// Lists one device per live session, meaning not ended and expiring strictly after now, so a
// device with two live sessions appears twice.
std::vector<std::string> SchoolStore::liveDevicesOf(RecordId accountId, double now) const {
  return database_.read([&](kit::Store& store) {
    std::vector<std::string> devices;
    for (const auto& row : store.findAll(
             entities::session(), {"account_id == %@ AND ended == %@ AND expires_at > %@", accountId, false, now})) {
      devices.push_back(row->text("device_no"));
    }
    return devices;
  });
}

std::optional<ChatGroup> SchoolStore::chatGroup(const std::string& groupId) const {
  if (groupId.empty()) return std::nullopt;
  return database_.read([&](kit::Store& store) {
    return firstOf(store, entities::chatGroup(), {"group_id == %@", groupId}, &entities::chatGroupFrom);
  });
}

std::vector<GroupMember> SchoolStore::groupMembers(const std::string& groupId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<GroupMember> members;
    for (const auto& row : store.findAll(entities::groupMember(), {"group_id == %@", groupId})) {
      members.push_back(entities::groupMemberFrom(*row));
    }
    return members;
  });
}

// Looks up each membership's group on the same reading connection. A membership whose group row is
// gone is left out, and a group the account holds two memberships in appears twice.
std::vector<ChatGroup> SchoolStore::chatGroupsOf(RecordId accountId) const {
  return database_.read([&](kit::Store& store) {
    std::vector<ChatGroup> groups;
    for (const auto& member : store.findAll(entities::groupMember(), {"account_id == %@", accountId})) {
      const auto group = store.findFirst(entities::chatGroup(), {"group_id == %@", member->text("group_id")});
      if (group) groups.push_back(entities::chatGroupFrom(*group));
    }
    return groups;
  });
}

kit::Result<void> SchoolStore::setGroupNickname(const std::string& groupId, RecordId accountId,
                                                const std::string& nickname) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    // Matches the member on group and account together; the nickname is written as given, so an
    // empty one clears it.
    const auto row =
        store.findFirst(entities::groupMember(), {"group_id == %@ AND account_id == %@", groupId, accountId});
    if (!row) return kit::failure(missingRowError(entities::groupMember()));
    const std::string previous = row->text("group_nickname");
    row->setText("group_nickname", nickname);
    return saveOrUndo(store, [&] { row->setText("group_nickname", previous); });
  });
}

kit::Result<void> SchoolStore::removeGroupMember(const std::string& groupId, RecordId accountId) {
  return database_.write([&](kit::Store& store) -> kit::Result<void> {
    const auto row =
        store.findFirst(entities::groupMember(), {"group_id == %@ AND account_id == %@", groupId, accountId});
    if (!row) return kit::failure(missingRowError(entities::groupMember()));
    // The member's values are copied out before the row is deleted, since the undo needs them
    // afterwards.
    const GroupMember member = entities::groupMemberFrom(*row);
    store.deleteRow(row);
    // A deleted row cannot be revived: a copy beside it nets a failed save out.
    return saveOrUndo(store, [&] { entities::fill(*store.insert(entities::groupMember()), member); });
  });
}

// Every release row, unfiltered, in whatever order findAll gives.
std::vector<AppRelease> SchoolStore::releases() const {
  return database_.read([](kit::Store& store) {
    std::vector<AppRelease> releases;
    for (const auto& row : store.findAll(entities::appRelease())) releases.push_back(entities::appReleaseFrom(*row));
    return releases;
  });
}

kit::Result<void> SchoolStore::addClientReport(RecordId accountId, const std::string& deviceNo,
                                               const kit::Value& report, double receivedAt) {
  return database_.write([&](kit::Store& store) {
    // With no record type for reports, each attribute is set by name; the undo deletes the new row
    // if the save fails.
    const auto row = store.insert(entities::clientReport());
    row->setInteger("account_id", accountId);
    row->setText("device_no", deviceNo);
    row->setValue("report", report);
    row->setDate("received_at", receivedAt);
    return saveOrUndo(store, [&] { store.deleteRow(row); });
  });
}

// Counts this device's reports received strictly after since; one received exactly at since is not
// counted.
std::size_t SchoolStore::clientReportCount(const std::string& deviceNo, double since) const {
  return database_.read([&](kit::Store& store) {
    return store.count(entities::clientReport(), {"device_no == %@ AND received_at > %@", deviceNo, since});
  });
}

}  // namespace school
