/*
 * Exercises the service's object store and image host through UploadFixture: put() uploads bytes
 * under a key with an Upload credential, get() reads them back from the image host, and ownKey,
 * keyOf and uploadRightOf build keys and credentials for the fixture's default login or another
 * one. The tests cover credential checks, the size limit, which keys a login may overwrite,
 * streaming large bodies to disk through an incoming folder, expiring links to children's photos,
 * and resized thumbnails kept on disk. Several tests advance the fixture's clock to cross the
 * credential lifetime, to match the real date of the demo gate photos, and to expire links.
 */
#include <chrono>
#include <ctime>
#include <thread>

#include "kit/gfx/Image.h"
#include "server/media/UploadCredentials.h"
#include "tests/server/RawConnection.h"
#include "tests/server/UploadFixture.h"

namespace {

using MediaTest = UploadFixture;

TEST_F(MediaTest, AStoredObjectIsServedByTheImageHost) {
  const std::string key = ownKey("p-account", "v0.mp4");
  // A 300 KiB body must come back byte for byte, with the served type matching the .mp4 key.
  const std::string body(300 * 1024, 'v');
  ASSERT_EQ(put(key, body, validUpload()), 200);
  const auto served = get(key);
  ASSERT_TRUE(served);
  EXPECT_EQ(served->status, 200);
  EXPECT_EQ(served->get_header_value("Content-Type"), "video/mp4");
  EXPECT_EQ(served->body, body);
  // A second PUT of the uploader replaces its object.
  ASSERT_EQ(put(key, "new", validUpload()), 200);
  EXPECT_EQ(get(key)->body, "new");
}

TEST_F(MediaTest, UploadsWithoutAnIssuedCredentialAreRefused) {
  struct Case {
    std::string name;
    std::string key;
    Upload upload;
    int status;
  };
  const Upload valid = validUpload();
  // Copies the valid credential and alters one part, so each case differs from a working upload in
  // exactly one way.
  auto changed = [&](auto change) {
    Upload upload = valid;
    change(upload);
    return upload;
  };
  const std::string key = ownKey("kid", "a.jpg");
  const std::vector<Case> cases = {
      {"wrong secret", key, changed([](Upload& u) { u.secret = "not the secret"; }), 403},
      {"unknown key id", key, changed([](Upload& u) { u.keyId = "SOMEONEELSE00000"; }), 403},
      {"a credential the service never issued", key, changed([](Upload& u) { u.keyId = "U5.9999999999"; }), 403},
      {"other bytes", key, changed([](Upload& u) { u.signedBody = "what was signed"; }), 403},
      {"old date", key, changed([](Upload& u) { u.skewSeconds = -3600; }), 403},
      {"other bucket", key, changed([](Upload& u) { u.bucket = "other-bucket"; }), 404},
      {"key leaving the folder", "kid/../../escape.jpg", valid, 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(put(c.key, "bytes", c.upload), c.status);
  }
  // None of the refused puts stored anything under the key.
  EXPECT_EQ(get(key)->status, 404);
  // The .. key wrote nothing outside the media folder either.
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "escape.jpg"));
  // A credential outlives its hour by nothing.
  clock().advance(school::UploadCredentials::kLifetimeSeconds);
  // Exactly kLifetimeSeconds after issue the earlier credential is refused, while a freshly
  // fetched validUpload() is accepted.
  EXPECT_EQ(put(key, "bytes", valid), 403);
  EXPECT_EQ(put(key, "bytes", validUpload()), 200);
}

TEST_F(MediaTest, UploadsAboveTheLimitAreRefused) {
  // With a 64 KiB limit, one byte over gives 413 and exactly 64 KiB is accepted, so the limit is
  // inclusive.
  restart([](school::SchoolSettings& settings) { settings.uploadLimitBytes = 64 * 1024; });
  EXPECT_EQ(put(ownKey("kid", "big.jpg"), std::string(64 * 1024 + 1, 'x'), validUpload()), 413);
  EXPECT_EQ(put(ownKey("kid", "fits.jpg"), std::string(64 * 1024, 'x'), validUpload()), 200);
  // The refused body left no object behind.
  EXPECT_EQ(get(ownKey("kid", "big.jpg"))->status, 404);
}

// Each login writes only keys of its own: the kindergarten's logo, a child's gate photo and
// another login's upload stay as they were, whoever holds a credential.
TEST_F(MediaTest, ALoginCannotOverwriteAnObjectNotIssuedToIt) {
  const Login teacher = login("13800000002");
  const std::string teachersKey = keyOf(teacher, "grow-up", "t0.jpg");
  ASSERT_EQ(put(teachersKey, "the teacher's photo", uploadRightOf(teacher)), 200);
  const std::string gatePhoto = "seed/sign/k1/2024-05-01-in.jpg";
  // The logo, a gate photo, the teacher's upload, a key with no account stamp and a seed photo:
  // none is stamped with the parent's account, so the parent's credential is refused on each.
  const std::vector<std::string> keys = {"seed/kindergarten/logo1.jpg", gatePhoto, teachersKey,
                                         "grow-up/2024-05-01/1714550000i0.jpg", "seed/photo/p1.jpg"};
  std::vector<std::string> before;
  // Records each object's bytes first, so the check below shows that the 403 changed nothing.
  for (const auto& key : keys) before.push_back(bytesOf(key));
  const Upload parents = validUpload();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i]);
    EXPECT_EQ(put(keys[i], "replaced", parents), 403);
    EXPECT_EQ(bytesOf(keys[i]), before[i]);
  }
  EXPECT_EQ(put(ownKey("grow-up", "p0.jpg"), "the parent's photo", parents), 200);
  expectServiceStillAnswers();
}

// An upload goes to its file as it arrives: half of a large body sent is on disk before the rest
// comes, and uploads from several clients at once all land whole.
TEST_F(MediaTest, UploadsStreamToTheirFileThroughASmallBuffer) {
  const std::string key = ownKey("grow-up", "big.mp4");
  const std::string body(16 * 1024 * 1024, 'b');
  const Upload upload = validUpload();
  // Sends the request in pieces, so the test can look at the disk between them.
  RawConnection slow("127.0.0.2", port());
  ASSERT_TRUE(slow.connected());
  // The request head is signed over the whole 16 MiB body, but only half of the body follows at
  // first.
  ASSERT_TRUE(slow.send(signedPut(objectPath(upload, key), key, body, upload, clock().now())));
  ASSERT_TRUE(slow.send(std::string_view(body).substr(0, body.size() / 2)));
  // ~incoming holds uploads in progress, and received bytes are summed across its files.
  const auto incoming = dataFolder() / "media" / "~incoming";
  auto receivedBytes = [&] {
    std::uintmax_t total = 0;
    // The error_code overload stops the iterator from throwing while the folder does not exist
    // yet.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(incoming, ignored)) total += entry.file_size();
    return total;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Waits up to 10 seconds for a quarter of the body, 4 MiB, to reach disk. That is less than the
  // half already sent, which leaves room for bytes still in transit.
  while (receivedBytes() < body.size() / 4 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_GE(receivedBytes(), body.size() / 4);
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "media" / key));  // not in place half done
  ASSERT_TRUE(slow.send(std::string_view(body).substr(body.size() / 2)));
  // The answer comes only after the rest of the body, and 200 then means the object is in place.
  EXPECT_NE(slow.readAnswer(std::chrono::seconds(10)).find("HTTP/1.1 200"), std::string::npos);
  EXPECT_EQ(bytesOf(key), body);

  constexpr int kClients = 8;
  std::vector<std::thread> clients;
  std::vector<std::string> answers(kClients);
  const std::string part(2 * 1024 * 1024, 'c');
  for (int i = 0; i < kClients; ++i) {
    const std::string clientKey = ownKey("grow-up", "c" + std::to_string(i) + ".jpg");
    // Each request is built on the main thread, so each thread writes only its own slot in
    // answers.
    const std::string request = signedPut(objectPath(upload, clientKey), clientKey, part, upload, clock().now()) + part;
    clients.emplace_back([&, i, request] {
      RawConnection connection("127.0.0." + std::to_string(2 + i), port());
      if (connection.send(request)) answers[i] = connection.readAnswer(std::chrono::seconds(20));
    });
  }
  for (auto& client : clients) client.join();
  for (int i = 0; i < kClients; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(answers[i].find("HTTP/1.1 200"), std::string::npos) << answers[i].substr(0, 200);
    EXPECT_EQ(bytesOf(ownKey("grow-up", "c" + std::to_string(i) + ".jpg")), part);
  }
  std::error_code ignored;
  // Once every upload has finished, nothing is left in the incoming folder.
  EXPECT_TRUE(std::filesystem::is_empty(incoming, ignored));
  expectServiceStillAnswers();
}

// A child's gate photo goes only through the link its parent's reply carries, until it expires;
// the kindergarten's own pictures stay public.
TEST_F(MediaTest, ChildrensPhotosAreServedOnlyThroughTheirExpiringLinks) {
  // The demo gate photos were drawn for the days around the real today.
  const std::time_t now = std::time(nullptr);
  // Advances the fixture's clock by the gap to the real time, so the service's date and the date
  // string below agree.
  clock().advance(static_cast<double>(now) - clock().now());
  parent_ = login("13800000001");
  std::tm local{};
  localtime_r(&now, &local);
  char today[16];
  std::strftime(today, sizeof today, "%Y-%m-%d", &local);
  const auto detail = postSigned("/Mobilev4/sign/detail", {{"date", today}}, parent_);
  ASSERT_EQ(detail.value("state", 0), 200) << detail.dump();
  ASSERT_FALSE(detail["data"]["sign"].empty()) << detail.dump();
  const std::string link = detail["data"]["sign"][0].value("sign_pic", "");
  ASSERT_TRUE(link.starts_with("p/")) << link;
  // Cutting the link at seed/sign/ recovers the bare key that follows the link's p/ segments.
  const std::string key = link.substr(link.find("seed/sign/"));
  EXPECT_EQ(key, "seed/sign/k1/" + std::string(today) + "-in.jpg");

  std::string tampered = link;
  // Flips the lowest bit of the character just before /seed/, changing the link by one character.
  tampered[tampered.find("/seed/") - 1] ^= 1;
  // The link opens the photo with or without a style suffix. The bare key, the tampered link and a
  // link with its second segment replaced do not, and the logo needs no link.
  const struct {
    std::string path;
    int status;
  } cases[] = {
      {link, 200},
      {link + "@300h_300w_1e_2o", 200},
      {key, 404},
      {key + "@300h_300w_1e_2o", 404},
      {tampered, 404},
      {"p/99999999999/" + link.substr(link.find('/', 2) + 1), 404},
      {"seed/kindergarten/logo1.jpg", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto served = get(c.path);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, c.status);
  }
  // The link stays the same all day, so the application's image cache keeps it, and then expires.
  EXPECT_EQ(postSigned("/Mobilev4/sign/detail", {{"date", today}}, parent_)["data"]["sign"][0].value("sign_pic", ""),
            link);
  // Two days later the same link no longer opens the photo.
  clock().advance(2 * 24 * 3600);
  EXPECT_EQ(get(link)->status, 404);
  expectServiceStillAnswers();
}

TEST_F(MediaTest, ResizeSuffixesAnswerSmallerJpegsAndKeepThem) {
  struct Case {
    std::string suffix;
    int width;
    int height;
  };
  // p1.jpg is 800x600: covering a 200 box gives 267x200, a 300 box scales by 0.5 to 400x300, and
  // width 100 gives 100x75.
  const std::vector<Case> cases = {
      {"@200h_200w_1e_2o", 267, 200},
      {"@300h_300w_1e_2o", 400, 300},
      {"@100w_2o", 100, 75},
  };
  const std::string photo = "seed/photo/p1.jpg";  // 800 x 600
  for (const auto& c : cases) {
    SCOPED_TRACE(c.suffix);
    const auto served = get(photo + c.suffix);
    ASSERT_TRUE(served);
    ASSERT_EQ(served->status, 200);
    EXPECT_EQ(served->get_header_value("Content-Type"), "image/jpeg");
    const auto image = kit::Image::fromData(kit::Data(served->body.begin(), served->body.end()));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->pixelWidth(), c.width);
    EXPECT_EQ(image->pixelHeight(), c.height);
    // Each thumbnail is kept under thumbnails/<style>/<key>, with the @ dropped from the suffix.
    EXPECT_TRUE(std::filesystem::exists(dataFolder() / "thumbnails" / c.suffix.substr(1) / photo));
  }
  // An avatar smaller than the box is not enlarged.
  const auto avatar = get("seed/avatar/u1.jpg@300h_300w_1e_2o");
  const auto image = kit::Image::fromData(kit::Data(avatar->body.begin(), avatar->body.end()));
  ASSERT_NE(image, nullptr);
  // The avatar comes back 200 wide, below the 300 box, since it is not enlarged.
  EXPECT_EQ(image->pixelWidth(), 200);
}

TEST_F(MediaTest, UnknownImagesAndStylesAreNotFound) {
  for (const std::string path :
       {"seed/photo/none.jpg", "seed/photo/p1.jpg@999w_2o", "seed/../school.sqlite", "seed/photo/none.jpg@100w_2o"}) {
    const auto served = get(path);
    ASSERT_TRUE(served) << path;
    EXPECT_EQ(served->status, 404) << path;
  }
}

}  // namespace
