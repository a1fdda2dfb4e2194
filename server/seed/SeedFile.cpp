/*
 * Reads the demo seed JSON into a SeedFile. Each known list is read row by row into records, where
 * a missing field becomes empty text or id 0, and a missing or non-array list counts as empty.
 * read parses the file, builds the seed and then checks it. An unreadable file, JSON that is not
 * an object, a value of the wrong kind or a problem found by problemIn all become one failure
 * naming the file.
 */
#include "server/seed/SeedFile.h"

#include <fstream>

#include "kit/foundation/Value.h"
#include "server/SchoolError.h"
#include "server/media/MediaFolder.h"

namespace school {
namespace {

std::string text(const kit::Value& object, const char* key) { return object.value(key, std::string()); }
RecordId id(const kit::Value& object, const char* key) { return object.value(key, RecordId(0)); }

const kit::Value& listOf(const kit::Value& seed, const char* key) {
  // A static empty array, so the returned reference stays valid after the call.
  static const kit::Value none = kit::Value::array();
  const auto found = seed.find(key);
  return found != seed.end() && found->is_array() ? *found : none;
}

Account accountFrom(const kit::Value& row) {
  Account account;
  account.id = id(row, "id");
  account.account = text(row, "account");
  account.passwordHash = text(row, "password_hash");
  // The type defaults to 0 and is cast to UserType without a range check.
  account.type = static_cast<UserType>(row.value("type", 0));
  account.nickname = text(row, "nickname");
  account.realname = text(row, "realname");
  account.headerpic = text(row, "headerpic");
  account.sex = text(row, "sex");
  account.tel = text(row, "tel");
  account.email = text(row, "email");
  account.qq = text(row, "qq");
  account.birthday = text(row, "birthday");
  account.contactAddress = text(row, "contact_address");
  account.easemobUsername = text(row, "easemob_username");
  account.easemobPassword = text(row, "easemob_password");
  account.kindergartenId = id(row, "kindergarten_id");
  account.classId = id(row, "class_id");
  return account;
}

SeedPicture pictureFrom(const kit::Value& row) {
  SeedPicture picture;
  picture.key = text(row, "key");
  // Any kind other than "photo", including a missing one, counts as an avatar.
  picture.kind = text(row, "kind") == "photo" ? SeedPicture::Kind::photo : SeedPicture::Kind::avatar;
  // Defaults to mid grey; an array with fewer than three numbers makes the lookup fail, and read
  // reports the seed as malformed.
  const auto rgb = row.value("color", kit::Value::array({128, 128, 128}));
  picture.color = kit::Color::rgb(rgb.at(0).get<double>(), rgb.at(1).get<double>(), rgb.at(2).get<double>());
  picture.label = text(row, "label");
  return picture;
}

SeedFile seedFrom(const kit::Value& json) {
  SeedFile seed;
  SchoolSeed& school = seed.school;
  for (const auto& row : listOf(json, "kindergartens"))
    school.kindergartens.push_back({id(row, "id"), text(row, "name")});
  for (const auto& row : listOf(json, "classes")) {
    school.classes.push_back({id(row, "id"), id(row, "kindergarten_id"), text(row, "name")});
  }
  for (const auto& row : listOf(json, "accounts")) school.accounts.push_back(accountFrom(row));
  for (const auto& row : listOf(json, "kids")) {
    school.kids.push_back({id(row, "id"), id(row, "parent_id"), id(row, "class_id"), text(row, "name"),
                           text(row, "sex"), text(row, "headerpic"), text(row, "birthday")});
  }
  for (const auto& row : listOf(json, "chat_groups")) {
    school.groups.push_back({text(row, "group_id"), id(row, "kindergarten_id"), text(row, "name"),
                             text(row, "description"), text(row, "pic"), text(row, "allowinvites"),
                             text(row, "membersonly"), text(row, "public")});
  }
  for (const auto& row : listOf(json, "group_members")) {
    school.members.push_back(
        {text(row, "group_id"), id(row, "account_id"), text(row, "categ"), text(row, "my_group_nickename")});
  }
  for (const auto& row : listOf(json, "releases")) {
    school.releases.push_back(
        {text(row, "app_type"), text(row, "version"), text(row, "appurl"), text(row, "info"), text(row, "update")});
  }
  for (const auto& row : listOf(json, "pictures")) seed.pictures.push_back(pictureFrom(row));
  for (const auto& row : listOf(json, "videos")) seed.videos.push_back(pictureFrom(row));
  return seed;
}

// What makes a seed unusable, or the empty text.
std::string problemIn(const SeedFile& seed) {
  // Checks stop at the first problem found: there must be at least one account, each with a
  // positive id, a phone and a password hash, and every picture and video key must pass
  // MediaFolder::isValidKey.
  if (seed.school.accounts.empty()) return "it has no accounts";
  for (const auto& account : seed.school.accounts) {
    if (account.id <= 0 || account.account.empty() || account.passwordHash.empty()) {
      return "an account lacks its id, phone or password hash";
    }
  }
  for (const auto& picture : seed.pictures) {
    if (!MediaFolder::isValidKey(picture.key)) return "a picture has the bad key \"" + picture.key + "\"";
  }
  for (const auto& video : seed.videos) {
    if (!MediaFolder::isValidKey(video.key)) return "a video has the bad key \"" + video.key + "\"";
  }
  return "";
}

}  // namespace

kit::Result<SeedFile> SeedFile::read(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return kit::failure(schoolError("cannot read the seed file " + file.string()));
  // Parsing with exceptions turned off gives a discarded value for broken JSON instead of
  // throwing.
  const kit::Value json = kit::Value::parse(in, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    return kit::failure(schoolError("the seed file " + file.string() + " is not a JSON object"));
  }
  std::optional<SeedFile> seed;
  std::string problem;
  // problemIn also runs inside the try, but only after seedFrom has succeeded, so the seed is set
  // whenever problem is empty.
  try {
    seed = seedFrom(json);
    problem = problemIn(*seed);
  } catch (const kit::Value::exception& wrongType) {  // a value of the wrong kind
    problem = wrongType.what();
  }
  if (!problem.empty())
    return kit::failure(schoolError("the seed file " + file.string() + " is malformed: " + problem));
  return std::move(*seed);
}

}  // namespace school
