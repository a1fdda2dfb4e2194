#include <filesystem>

#include "server/media/UploadCredentials.h"
#include "tests/server/UploadFixture.h"

namespace {

using UploadLoginTest = UploadFixture;

// An upload right ends with the login it was given to, by logout or by the login's own end: a PUT
// signed with it afterwards is refused and stores nothing, while other logins' rights go on.
TEST_F(UploadLoginTest, AnUploadRightEndsWithItsLogin) {
  const Login teacher = login("13800000002");
  const Upload teachers = uploadRightOf(teacher);
  const Upload parents = validUpload();
  const std::string earlier = ownKey("grow-up", "earlier.jpg");
  ASSERT_EQ(put(earlier, "an earlier photo", parents), 200);

  ASSERT_EQ(postSelfSigned("/Mobilev4/Login/logout", {{"token", parent_.token}}).value("state", 0), 200);
  const std::string key = ownKey("grow-up", "later.jpg");
  EXPECT_EQ(put(key, "after logout", parents), 403);
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "media" / key));
  EXPECT_EQ(put(keyOf(teacher, "grow-up", "t.jpg"), "the teacher's", teachers), 200);
  // Signing in again gives a right that works.
  parent_ = login("13800000001");
  EXPECT_EQ(put(key, "signed in again", validUpload()), 200);
  EXPECT_EQ(bytesOf(earlier), "an earlier photo");

  // A right asked for near the login's end ends with it, not an hour later.
  clock().advance(settings().tokenLifetimeSeconds - school::UploadCredentials::kLifetimeSeconds / 2);
  const Upload lastRight = validUpload();
  clock().advance(school::UploadCredentials::kLifetimeSeconds / 2);
  EXPECT_EQ(put(ownKey("grow-up", "expired.jpg"), "after the login ended", lastRight), 403);
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "media" / ownKey("grow-up", "expired.jpg")));
  expectServiceStillAnswers();
}

}  // namespace
