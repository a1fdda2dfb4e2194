/*
 * Checks UserData's login state and the FuncPublic helpers that persist it: user defaults, the
 * keychain device id, document files and UUID text. The second argument of setUserData marks a
 * login (1) or not (0). The tests show that the token getUtoken answers changes only at a login
 * with a non-empty token, while getUserData reflects every call. isLogin also needs credentials
 * saved under "loginInfo", so several tests save them after setUserData.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/helpers/FuncPublic.h"
#include "core/records/LoginPassword.h"
#include "core/records/UserData.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "tests/core/CoreTest.h"

namespace core_test {
namespace {

// The types are mixed on purpose. id and kindergarten_id are numbers, nickname is null, and type
// and kid_sex are text, so the tests see conversion to text, null turned into empty text, and a
// nested null kept as it is.
const kit::Value kLoginData = {{"id", 42},
                               {"account", "13800138000"},
                               {"nickname", nullptr},
                               {"realname", "王小明"},
                               {"sex", 2},
                               {"type", "0"},
                               {"easemob_username", "pmr42"},
                               {"easemob_password", "im-secret"},
                               {"token", "TOKEN-1"},
                               {"kindergarten_id", 3},
                               {"kindergarten_name", "阳光幼儿园"},
                               {"class_name", "大一班"},
                               {"kid_name", "小红"},
                               {"kid_sex", "2"},
                               {"kid_headerpic", "/kid.jpg"},
                               {"kid_birthday", "2012-05-01"},
                               {"extra", {{"nested", nullptr}}}};

using UserDataTest = CoreTest;

TEST_F(UserDataTest, LoginStateRoundTrip) {
  // The fake user cache must receive the raw login dictionary exactly once, with nothing
  // converted.
  const auto cache = fakeContext.userCache;
  UserData::setUserData(kLoginData, 1);
  FuncPublic::SaveDefaultInfo({{"name", "13800138000"}, {"pwd", "HASH"}}, "loginInfo");

  EXPECT_TRUE(UserData::isLogin());
  EXPECT_EQ(UserData::getUserID(), "42");
  EXPECT_EQ(UserData::getNickName(), "");
  EXPECT_EQ(UserData::getEaseUser(), "pmr42");
  EXPECT_EQ(UserData::getAccount(), "13800138000");
  EXPECT_EQ(UserData::getUtoken(), "TOKEN-1");
  const UserData user = UserData::getUserData();
  EXPECT_EQ(user.ids, "42");
  EXPECT_EQ(user.realname, "王小明");
  EXPECT_EQ(user.sex, "2");
  EXPECT_EQ(user.email, "");
  // The stored user dictionary turns the null nickname into "" but leaves the nested null under
  // extra alone.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mUserInfo")["nickname"], "");
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mUserInfo")["extra"], (kit::Value{{"nested", nullptr}}));
  // School info is a separate default built from the kindergarten_ and kid_ fields. The numeric
  // kindergarten id becomes the text "3", and the prefix is dropped from the id and name keys.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mSchoolInfo"), (kit::Value{{"id", "3"},
                                                                   {"name", "阳光幼儿园"},
                                                                   {"class_name", "大一班"},
                                                                   {"kid_name", "小红"},
                                                                   {"kid_sex", "2"},
                                                                   {"kid_headerpic", "/kid.jpg"},
                                                                   {"kid_birthday", "2012-05-01"}}));
  ASSERT_EQ(cache->saved.size(), 1u);
  EXPECT_EQ(cache->saved[0], kLoginData);
}

TEST_F(UserDataTest, TokenAndSchoolChangeOnlyAtALogin) {
  // A login with an empty token keeps TOKEN-1 but takes the new school name. A later non-login
  // call changes getUserData().token, yet getUtoken still answers TOKEN-1.
  UserData::setUserData(kLoginData, 1);
  kit::Value profile = kLoginData;
  profile["token"] = "";
  profile["kindergarten_name"] = "另一所";
  UserData::setUserData(profile, 1);
  EXPECT_EQ(UserData::getUtoken(), "TOKEN-1");  // an empty token keeps the last one

  profile["token"] = "TOKEN-2";
  UserData::setUserData(profile, 0);
  EXPECT_EQ(UserData::getUtoken(), "TOKEN-1");
  EXPECT_EQ(FuncPublic::GetDefaultInfo("mSchoolInfo")["name"], "另一所");
  EXPECT_EQ(UserData::getUserData().token, "TOKEN-2");
}

TEST_F(UserDataTest, LoggedOutGettersAnswerEmptyTexts) {
  // Before any login every getter answers empty text; after setUserData alone isLogin stays false
  // because "loginInfo" is missing.
  EXPECT_FALSE(UserData::isLogin());
  EXPECT_EQ(UserData::getUserID(), "");
  EXPECT_EQ(UserData::getUtoken(), "");
  EXPECT_EQ(UserData::getUserData().easemob_username, "");
  UserData::setUserData(kLoginData, 1);
  EXPECT_FALSE(UserData::isLogin());  // no saved credentials yet
}

TEST_F(UserDataTest, ClearUserKeepsCredentialsFirstRunMarkAndDeviceId) {
  const auto messaging = fakeContext.messaging;
  const std::string deviceId = FuncPublic::GetkeychainUUID();
  UserData::setUserData(kLoginData, 1);
  FuncPublic::SaveDefaultInfo({{"name", "13800138000"}, {"pwd", "HASH"}}, "loginInfo");
  FuncPublic::SaveDefaultInfo("1", "LoadingV4");
  FuncPublic::SaveDefaultInfo({{"a", 1}}, "mKidInfo");
  kit::Application::shared().setApplicationIconBadgeNumber(7);

  // clearUser must reset the badge to 0 and log out of messaging once, and the device id must
  // survive.
  UserData::clearUser();

  EXPECT_FALSE(UserData::isLogin());
  EXPECT_EQ(UserData::getUserID(), "");
  EXPECT_EQ(UserData::getUtoken(), "");
  // The whole defaults dictionary is compared, so any key left behind besides loginInfo and the
  // first-run mark fails the test; APPUUID_P is among those removed.
  const kit::Value remaining = kit::UserDefaults::standard().dictionaryRepresentation();
  EXPECT_EQ(remaining, (kit::Value{{"loginInfo", {{"name", "13800138000"}, {"pwd", "HASH"}}}, {"LoadingV4", "1"}}));
  EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber(), 0);
  EXPECT_EQ(messaging->logouts, 1);
  // APPUUID_P is gone right after clearUser; GetkeychainUUID reads the id back from the keychain
  // and writes the default again, which is why the next check matches.
  EXPECT_EQ(FuncPublic::GetkeychainUUID(), deviceId);
  EXPECT_EQ(FuncPublic::GetDefaultInfo("APPUUID_P"), deviceId);
}

// A failed re-login or a 403 clears the user before start-up has handed the last crash in.
TEST_F(UserDataTest, ClearUserKeepsAWaitingCrashReport) {
  UserData::setUserData(kLoginData, 1);
  FuncPublic::SaveDefaultInfo("report text", "ExceptionError");

  UserData::clearUser();

  // The crash report default survives clearUser while the stored user dictionary is gone.
  EXPECT_EQ(FuncPublic::GetDefaultInfo("ExceptionError"), "report text");
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserInfo").is_null());
  EXPECT_EQ(UserData::getUtoken(), "");
}

TEST_F(UserDataTest, UserDefaultsFileIsForItsOwnerOnly) {
  UserData::setUserData(kLoginData, 1);
  // Only the group and other bits are checked, and the file must grant them nothing; the owner's
  // bits are not checked.
  const auto permissions = std::filesystem::status(kit::UserDefaults::standard().file()).permissions();
  EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
            std::filesystem::perms::none);
}

TEST_F(UserDataTest, DeviceIdComesFromTheKeychainAndIsMadeOnce) {
  // A missing or empty keychain item gets a fresh 36-character id, while a stored item is kept. In
  // every case the keychain, the APPUUID_P default and a second call must all agree, so the id is
  // made once and reused.
  const struct {
    const char* name;
    std::optional<std::string> keychainValue;
    bool keepsIt;
  } cases[] = {
      {"no item", std::nullopt, false},
      {"empty item", "", false},
      {"stored item", "6F9619FF-8B86-D011-B42D-00C04FC964FF", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both the default and the keychain item are cleared first so a case cannot reuse the previous
    // case's id; remove must succeed even when no item exists.
    kit::UserDefaults::standard().remove("APPUUID_P");
    kit::Keychain keychain = kit::Keychain::standard();
    ASSERT_TRUE(keychain.remove("PmrUUID", ""));
    if (c.keychainValue) {
      ASSERT_TRUE(keychain.setPassword("PmrUUID", "", *c.keychainValue));
    }

    const std::string deviceId = FuncPublic::GetkeychainUUID();
    EXPECT_EQ(deviceId.size(), 36u);
    if (c.keepsIt) {
      EXPECT_EQ(deviceId, *c.keychainValue);
    }
    EXPECT_EQ(kit::Keychain::standard().passwordString("PmrUUID", ""), deviceId);
    EXPECT_EQ(FuncPublic::GetDefaultInfo("APPUUID_P"), deviceId);
    EXPECT_EQ(FuncPublic::GetkeychainUUID(), deviceId);
  }
}

TEST_F(UserDataTest, UuidTextIsUpperCaseGroups) {
  // Dashes must sit at positions 8, 13, 18 and 23, with uppercase hex everywhere else, and two
  // calls must give different texts.
  const std::string uuid = FuncPublic::Get_UUID();
  ASSERT_EQ(uuid.size(), 36u);
  for (std::size_t i = 0; i < uuid.size(); ++i) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      EXPECT_EQ(uuid[i], '-');
    } else {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(uuid[i])) || (uuid[i] >= 'A' && uuid[i] <= 'F')) << uuid;
    }
  }
  EXPECT_NE(FuncPublic::Get_UUID(), uuid);
}

// The typed password reads back through LoginPassword but must not appear anywhere in the dumped
// user defaults; forget brings saved() back to "".
TEST_F(UserDataTest, TypedPasswordStaysInTheKeychain) {
  EXPECT_EQ(LoginPassword::saved(), "");
  LoginPassword::save("secret1");
  EXPECT_EQ(LoginPassword::saved(), "secret1");
  EXPECT_EQ(kit::UserDefaults::standard().dictionaryRepresentation().dump().find("secret1"), std::string::npos);
  LoginPassword::forget();
  EXPECT_EQ(LoginPassword::saved(), "");
}

TEST_F(UserDataTest, DocumentFilesAndDefaults) {
  // readFile answers nothing for a missing file and for the bytes saved under "broken", and the
  // saved text otherwise.
  EXPECT_FALSE(FuncPublic::readFile("mAdvertData"));
  FuncPublic::saveFile("mAdvertData", "[{\"id\":1}]");
  EXPECT_EQ(FuncPublic::readFile("mAdvertData"), "[{\"id\":1}]");
  FuncPublic::saveFile("broken", "\xC3\x28");
  EXPECT_FALSE(FuncPublic::readFile("broken"));

  // Null values inside a saved dictionary read back as "" while other values keep their type;
  // saving null itself makes the key read back as null.
  FuncPublic::SaveDefaultInfo({{"a", nullptr}, {"b", 1}}, "key");
  EXPECT_EQ(FuncPublic::GetDefaultInfo("key"), (kit::Value{{"a", ""}, {"b", 1}}));
  FuncPublic::SaveDefaultInfo(nullptr, "key");
  EXPECT_TRUE(FuncPublic::GetDefaultInfo("key").is_null());
}

}  // namespace
}  // namespace core_test
