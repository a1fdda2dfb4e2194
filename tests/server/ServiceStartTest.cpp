/*
 * Holds two start-up tests. The first changes a password, deletes a seeded avatar and restarts
 * over the same folder, then expects the new password to work, the old login to stay valid and the
 * avatar to be drawn again. The second gives a first start a series of unusable seed files and
 * expects creation to fail with a reason that names each problem.
 */
#include <fstream>

#include "kit/foundation/Uuid.h"
#include "tests/server/ServiceFixture.h"

namespace {

class ServiceStartTest : public ServiceFixture {};

TEST_F(ServiceStartTest, ARestartKeepsTheDataAndRedrawsMissingPictures) {
  const auto parent = login("13800000001");
  const std::string newHash = signer().passwordHash("13800000001", "abcdef");
  ASSERT_EQ(postSigned("/Mobilev4/user/updatepwd",
                       {{"oldpwd", signer().passwordHash("13800000001", "123456")}, {"newpwd", newHash}}, parent)
                .value("state", 0),
            200);
  const auto avatar = dataFolder() / "media" / "seed" / "avatar" / "u1.jpg";
  std::filesystem::remove(avatar);

  // An adjust that changes nothing means only the restart itself is tested.
  restart([](school::SchoolSettings&) {});
  EXPECT_EQ(loginReply("13800000001", "abcdef", newDevice()).value("state", 0), 200);
  // The token from before the restart is still accepted, so logins survive in the data folder.
  EXPECT_EQ(postSigned("/EaseMob/Index/info", {{"username", "pmr2"}}, parent).value("state", 0), 200);
  EXPECT_TRUE(std::filesystem::exists(avatar));
}

TEST(ServiceFirstStartTest, AnUnusableSeedStopsTheFirstStartWithTheReason) {
  struct Case {
    std::string name;
    std::string seed;  // empty: no seed file at all
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"missing", "", "cannot read the seed file"},
      {"not JSON", "{ kindergartens", "is not a JSON object"},
      {"no accounts", R"({"accounts": []})", "no accounts"},
      {"wrong kind", R"({"accounts": [{"id": "one"}]})", "malformed"},
      {"bad picture key",
       R"({"accounts": [{"id": 1, "account": "1", "password_hash": "h"}], "pictures": [{"key": "../x.jpg"}]})",
       "bad key"},
  };
  // One folder serves every case and is emptied at the top of each loop, so no case sees another's
  // files.
  const auto folder = std::filesystem::temp_directory_path() / ("pomaru-school-start-" + kit::Uuid().uuidString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    school::SchoolService::Options options;
    options.settings = *school::SchoolSettings::fromValue(
        {{"api_base_url", "http://127.0.0.1:1"},
         {"image_base_url", "http://127.0.0.1:1/img/"},
         {"request_salt", "r"},
         {"account_salt", "a"},
         {"password_salt", "p"},
         {"object_store", {{"endpoint", "http://127.0.0.1:1/oss"}, {"bucket", "b"}}}});
    options.dataFolder = folder / "data";
    options.seedFile = folder / "seed.json";
    // For the "missing" case no file is written at all.
    if (!c.seed.empty()) std::ofstream(options.seedFile) << c.seed;
    const auto created = school::SchoolService::create(std::move(options));
    ASSERT_FALSE(created);
    // Only a substring of the error's description has to match the expected reason.
    EXPECT_NE(created.error().description.find(c.reason), std::string::npos) << created.error();
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
