#include "server/store/SchoolEntities.h"

namespace school::entities {
namespace {

using kit::AttributeType;

}  // namespace

const kit::EntityDescription& account() {
  static const kit::EntityDescription description("Account",
                                                  {{"id", AttributeType::integer64},
                                                   {"account", AttributeType::text},
                                                   {"password_hash", AttributeType::text},
                                                   {"type", AttributeType::integer32},
                                                   {"nickname", AttributeType::text},
                                                   {"realname", AttributeType::text},
                                                   {"headerpic", AttributeType::text},
                                                   {"sex", AttributeType::text},
                                                   {"tel", AttributeType::text},
                                                   {"email", AttributeType::text},
                                                   {"qq", AttributeType::text},
                                                   {"wx_openid", AttributeType::text},
                                                   {"birthday", AttributeType::text},
                                                   {"contact_address", AttributeType::text},
                                                   {"shipping_address", AttributeType::text},
                                                   {"easemob_username", AttributeType::text},
                                                   {"easemob_password", AttributeType::text},
                                                   {"kindergarten_id", AttributeType::integer64},
                                                   {"class_id", AttributeType::integer64}},
                                                  {{{"id"}}, {{"account"}}, {{"easemob_username"}}});
  return description;
}

const kit::EntityDescription& kindergarten() {
  static const kit::EntityDescription description(
      "Kindergarten", {{"id", AttributeType::integer64}, {"name", AttributeType::text}}, {{{"id"}}});
  return description;
}

const kit::EntityDescription& schoolClass() {
  static const kit::EntityDescription description(
      "SchoolClass",
      {{"id", AttributeType::integer64}, {"kindergarten_id", AttributeType::integer64}, {"name", AttributeType::text}},
      {{{"id"}}});
  return description;
}

const kit::EntityDescription& kid() {
  static const kit::EntityDescription description("Kid",
                                                  {{"id", AttributeType::integer64},
                                                   {"parent_id", AttributeType::integer64},
                                                   {"class_id", AttributeType::integer64},
                                                   {"name", AttributeType::text},
                                                   {"sex", AttributeType::text},
                                                   {"headerpic", AttributeType::text},
                                                   {"birthday", AttributeType::text}},
                                                  {{{"parent_id"}}});
  return description;
}

const kit::EntityDescription& session() {
  static const kit::EntityDescription description("Session",
                                                  {{"token_hash", AttributeType::text},
                                                   {"account_id", AttributeType::integer64},
                                                   {"device_no", AttributeType::text},
                                                   {"issued_at", AttributeType::date},
                                                   {"expires_at", AttributeType::date},
                                                   {"ended", AttributeType::boolean}},
                                                  {{{"token_hash"}}, {{"account_id"}}, {{"expires_at"}}});
  return description;
}

const kit::EntityDescription& chatGroup() {
  static const kit::EntityDescription description("ChatGroup",
                                                  {{"group_id", AttributeType::text},
                                                   {"kindergarten_id", AttributeType::integer64},
                                                   {"name", AttributeType::text},
                                                   {"description", AttributeType::text},
                                                   {"pic", AttributeType::text},
                                                   {"allowinvites", AttributeType::text},
                                                   {"membersonly", AttributeType::text},
                                                   {"is_public", AttributeType::text}},
                                                  {{{"group_id"}}});
  return description;
}

const kit::EntityDescription& groupMember() {
  static const kit::EntityDescription description("GroupMember",
                                                  {{"group_id", AttributeType::text},
                                                   {"account_id", AttributeType::integer64},
                                                   {"categ", AttributeType::text},
                                                   {"group_nickname", AttributeType::text}},
                                                  {{{"group_id"}}, {{"account_id"}}});
  return description;
}

const kit::EntityDescription& appRelease() {
  static const kit::EntityDescription description("AppRelease", {{"app_type", AttributeType::text},
                                                                 {"version", AttributeType::text},
                                                                 {"appurl", AttributeType::text},
                                                                 {"info", AttributeType::text},
                                                                 {"update_mode", AttributeType::text}});
  return description;
}

const kit::EntityDescription& clientReport() {
  static const kit::EntityDescription description("ClientReport",
                                                  {{"account_id", AttributeType::integer64},
                                                   {"device_no", AttributeType::text},
                                                   {"report", AttributeType::transformable},
                                                   {"received_at", AttributeType::date}},
                                                  {{{"device_no", "received_at"}}});
  return description;
}

Account accountFrom(const kit::Row& row) {
  Account account;
  account.id = row.integer("id");
  account.account = row.text("account");
  account.passwordHash = row.text("password_hash");
  account.type = static_cast<UserType>(row.integer("type"));
  account.nickname = row.text("nickname");
  account.realname = row.text("realname");
  account.headerpic = row.text("headerpic");
  account.sex = row.text("sex");
  account.tel = row.text("tel");
  account.email = row.text("email");
  account.qq = row.text("qq");
  account.wxOpenid = row.text("wx_openid");
  account.birthday = row.text("birthday");
  account.contactAddress = row.text("contact_address");
  account.shippingAddress = row.text("shipping_address");
  account.easemobUsername = row.text("easemob_username");
  account.easemobPassword = row.text("easemob_password");
  account.kindergartenId = row.integer("kindergarten_id");
  account.classId = row.integer("class_id");
  return account;
}

void fill(kit::Row& row, const Account& account) {
  row.setInteger("id", account.id);
  row.setText("account", account.account);
  row.setText("password_hash", account.passwordHash);
  row.setInteger("type", static_cast<int>(account.type));
  row.setText("nickname", account.nickname);
  row.setText("realname", account.realname);
  row.setText("headerpic", account.headerpic);
  row.setText("sex", account.sex);
  row.setText("tel", account.tel);
  row.setText("email", account.email);
  row.setText("qq", account.qq);
  row.setText("wx_openid", account.wxOpenid);
  row.setText("birthday", account.birthday);
  row.setText("contact_address", account.contactAddress);
  row.setText("shipping_address", account.shippingAddress);
  row.setText("easemob_username", account.easemobUsername);
  row.setText("easemob_password", account.easemobPassword);
  row.setInteger("kindergarten_id", account.kindergartenId);
  row.setInteger("class_id", account.classId);
}

Kindergarten kindergartenFrom(const kit::Row& row) { return {row.integer("id"), row.text("name")}; }

void fill(kit::Row& row, const Kindergarten& kindergarten) {
  row.setInteger("id", kindergarten.id);
  row.setText("name", kindergarten.name);
}

SchoolClass schoolClassFrom(const kit::Row& row) {
  return {row.integer("id"), row.integer("kindergarten_id"), row.text("name")};
}

void fill(kit::Row& row, const SchoolClass& schoolClass) {
  row.setInteger("id", schoolClass.id);
  row.setInteger("kindergarten_id", schoolClass.kindergartenId);
  row.setText("name", schoolClass.name);
}

Kid kidFrom(const kit::Row& row) {
  return {row.integer("id"), row.integer("parent_id"), row.integer("class_id"), row.text("name"),
          row.text("sex"),   row.text("headerpic"),    row.text("birthday")};
}

void fill(kit::Row& row, const Kid& kid) {
  row.setInteger("id", kid.id);
  row.setInteger("parent_id", kid.parentId);
  row.setInteger("class_id", kid.classId);
  row.setText("name", kid.name);
  row.setText("sex", kid.sex);
  row.setText("headerpic", kid.headerpic);
  row.setText("birthday", kid.birthday);
}

Session sessionFrom(const kit::Row& row) {
  return {row.text("token_hash"), row.integer("account_id"), row.text("device_no"),
          row.date("issued_at"),  row.date("expires_at"),    row.boolean("ended")};
}

void fill(kit::Row& row, const Session& session) {
  row.setText("token_hash", session.tokenHash);
  row.setInteger("account_id", session.accountId);
  row.setText("device_no", session.deviceNo);
  row.setDate("issued_at", session.issuedAt);
  row.setDate("expires_at", session.expiresAt);
  row.setBoolean("ended", session.ended);
}

ChatGroup chatGroupFrom(const kit::Row& row) {
  return {row.text("group_id"), row.integer("kindergarten_id"), row.text("name"),        row.text("description"),
          row.text("pic"),      row.text("allowinvites"),       row.text("membersonly"), row.text("is_public")};
}

void fill(kit::Row& row, const ChatGroup& group) {
  row.setText("group_id", group.groupId);
  row.setInteger("kindergarten_id", group.kindergartenId);
  row.setText("name", group.name);
  row.setText("description", group.description);
  row.setText("pic", group.pic);
  row.setText("allowinvites", group.allowinvites);
  row.setText("membersonly", group.membersonly);
  row.setText("is_public", group.isPublic);
}

GroupMember groupMemberFrom(const kit::Row& row) {
  return {row.text("group_id"), row.integer("account_id"), row.text("categ"), row.text("group_nickname")};
}

void fill(kit::Row& row, const GroupMember& member) {
  row.setText("group_id", member.groupId);
  row.setInteger("account_id", member.accountId);
  row.setText("categ", member.categ);
  row.setText("group_nickname", member.groupNickname);
}

AppRelease appReleaseFrom(const kit::Row& row) {
  return {row.text("app_type"), row.text("version"), row.text("appurl"), row.text("info"), row.text("update_mode")};
}

void fill(kit::Row& row, const AppRelease& release) {
  row.setText("app_type", release.appType);
  row.setText("version", release.version);
  row.setText("appurl", release.appurl);
  row.setText("info", release.info);
  row.setText("update_mode", release.update);
}

}  // namespace school::entities
