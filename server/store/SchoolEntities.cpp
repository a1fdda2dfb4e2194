/*
 * Maps each record type to its table once. A function-local static RecordTable per type lists each
 * column's name beside the member it holds. The public functions hand out that one table's
 * description, turn a row into a record, or fill a row from one. So the schema step, the reads and
 * the writes all take their columns from the same list. ClientReport alone has a bare description
 * and no record, so its rows are written attribute by attribute.
 */
#include "server/store/SchoolEntities.h"

#include "server/store/RecordTable.h"

namespace school::entities {
namespace {

using kit::AttributeType;
using record_fields::boolean;
using record_fields::date;
using record_fields::integer;
using record_fields::text;

// Built on the first call and kept for the process; C++ runs that first initialization once even
// when threads race to it. The last list holds groups of attribute names: here three groups of
// one, id, account and easemob_username, the three keys accounts are looked up by.
const RecordTable<Account>& accounts() {
  // type is given AttributeType::integer32, matching UserType's int underlying type; the other
  // integers take whatever the helper chooses without that argument.
  static const RecordTable<Account> table(
      "Account",
      {integer("id", &Account::id), text("account", &Account::account), text("password_hash", &Account::passwordHash),
       integer("type", &Account::type, AttributeType::integer32), text("nickname", &Account::nickname),
       text("realname", &Account::realname), text("headerpic", &Account::headerpic), text("sex", &Account::sex),
       text("tel", &Account::tel), text("email", &Account::email), text("qq", &Account::qq),
       text("wx_openid", &Account::wxOpenid), text("birthday", &Account::birthday),
       text("contact_address", &Account::contactAddress), text("shipping_address", &Account::shippingAddress),
       text("easemob_username", &Account::easemobUsername), text("easemob_password", &Account::easemobPassword),
       integer("kindergarten_id", &Account::kindergartenId), integer("class_id", &Account::classId)},
      {{{"id"}}, {{"account"}}, {{"easemob_username"}}});
  return table;
}

const RecordTable<Kindergarten>& kindergartens() {
  static const RecordTable<Kindergarten> table(
      "Kindergarten", {integer("id", &Kindergarten::id), text("name", &Kindergarten::name)}, {{{"id"}}});
  return table;
}

const RecordTable<SchoolClass>& schoolClasses() {
  static const RecordTable<SchoolClass> table(
      "SchoolClass",
      {integer("id", &SchoolClass::id), integer("kindergarten_id", &SchoolClass::kindergartenId),
       text("name", &SchoolClass::name)},
      {{{"id"}}});
  return table;
}

// Kid's only group is parent_id, the column kidOfParent filters on; class_id, which kidsOfClass
// filters on, has none.
const RecordTable<Kid>& kids() {
  static const RecordTable<Kid> table(
      "Kid",
      {integer("id", &Kid::id), integer("parent_id", &Kid::parentId), integer("class_id", &Kid::classId),
       text("name", &Kid::name), text("sex", &Kid::sex), text("headerpic", &Kid::headerpic),
       text("birthday", &Kid::birthday)},
      {{{"parent_id"}}});
  return table;
}

// Session rows are keyed by the token's hash; issued_at and expires_at are date attributes over
// the record's doubles. expires_at has a group of its own, the column the expiry sweep and the
// live-device query compare against.
const RecordTable<Session>& sessions() {
  static const RecordTable<Session> table(
      "Session",
      {text("token_hash", &Session::tokenHash), integer("account_id", &Session::accountId),
       text("device_no", &Session::deviceNo), date("issued_at", &Session::issuedAt),
       date("expires_at", &Session::expiresAt), boolean("ended", &Session::ended)},
      {{{"token_hash"}}, {{"account_id"}}, {{"expires_at"}}});
  return table;
}

const RecordTable<ChatGroup>& chatGroups() {
  static const RecordTable<ChatGroup> table(
      "ChatGroup",
      {text("group_id", &ChatGroup::groupId), integer("kindergarten_id", &ChatGroup::kindergartenId),
       text("name", &ChatGroup::name), text("description", &ChatGroup::description), text("pic", &ChatGroup::pic),
       text("allowinvites", &ChatGroup::allowinvites), text("membersonly", &ChatGroup::membersonly),
       text("is_public", &ChatGroup::isPublic)},
      {{{"group_id"}}});
  return table;
}

// group_id and account_id each have a group; setGroupNickname and removeGroupMember match on the
// two together.
const RecordTable<GroupMember>& groupMembers() {
  static const RecordTable<GroupMember> table(
      "GroupMember",
      {text("group_id", &GroupMember::groupId), integer("account_id", &GroupMember::accountId),
       text("categ", &GroupMember::categ), text("group_nickname", &GroupMember::groupNickname)},
      {{{"group_id"}}, {{"account_id"}}});
  return table;
}

// The column update_mode holds the member named update, and the table lists no groups; releases
// are only ever read as a whole.
const RecordTable<AppRelease>& appReleases() {
  static const RecordTable<AppRelease> table(
      "AppRelease",
      {text("app_type", &AppRelease::appType), text("version", &AppRelease::version),
       text("appurl", &AppRelease::appurl), text("info", &AppRelease::info), text("update_mode", &AppRelease::update)});
  return table;
}

}  // namespace

// Each description comes from the same static table that converts rows, so a column renamed there
// changes the schema and the conversions together.
const kit::EntityDescription& account() { return accounts().description(); }
const kit::EntityDescription& kindergarten() { return kindergartens().description(); }
const kit::EntityDescription& schoolClass() { return schoolClasses().description(); }
const kit::EntityDescription& kid() { return kids().description(); }
const kit::EntityDescription& session() { return sessions().description(); }
const kit::EntityDescription& chatGroup() { return chatGroups().description(); }
const kit::EntityDescription& groupMember() { return groupMembers().description(); }
const kit::EntityDescription& appRelease() { return appReleases().description(); }

// Describes ClientReport directly: report is a transformable attribute set from a kit::Value. Its
// one group pairs device_no with received_at, the two that clientReportCount filters on.
const kit::EntityDescription& clientReport() {
  static const kit::EntityDescription description("ClientReport",
                                                  {{"account_id", AttributeType::integer64},
                                                   {"device_no", AttributeType::text},
                                                   {"report", AttributeType::transformable},
                                                   {"received_at", AttributeType::date}},
                                                  {{{"device_no", "received_at"}}});
  return description;
}

// Conversions delegate to the table, which pairs each listed column with its member.
Account accountFrom(const kit::Row& row) { return accounts().from(row); }
Kindergarten kindergartenFrom(const kit::Row& row) { return kindergartens().from(row); }
SchoolClass schoolClassFrom(const kit::Row& row) { return schoolClasses().from(row); }
Kid kidFrom(const kit::Row& row) { return kids().from(row); }
Session sessionFrom(const kit::Row& row) { return sessions().from(row); }
ChatGroup chatGroupFrom(const kit::Row& row) { return chatGroups().from(row); }
GroupMember groupMemberFrom(const kit::Row& row) { return groupMembers().from(row); }
AppRelease appReleaseFrom(const kit::Row& row) { return appReleases().from(row); }

void fill(kit::Row& row, const Account& account) { accounts().fill(row, account); }
void fill(kit::Row& row, const Kindergarten& kindergarten) { kindergartens().fill(row, kindergarten); }
void fill(kit::Row& row, const SchoolClass& schoolClass) { schoolClasses().fill(row, schoolClass); }
void fill(kit::Row& row, const Kid& kid) { kids().fill(row, kid); }
void fill(kit::Row& row, const Session& session) { sessions().fill(row, session); }
void fill(kit::Row& row, const ChatGroup& group) { chatGroups().fill(row, group); }
void fill(kit::Row& row, const GroupMember& member) { groupMembers().fill(row, member); }
void fill(kit::Row& row, const AppRelease& release) { appReleases().fill(row, release); }

}  // namespace school::entities
