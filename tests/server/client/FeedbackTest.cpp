/*
 * Checks the feedback endpoint, the share information and the static about, help and download
 * pages through the client. stored() reads the service's feedback.jsonl straight from its data
 * folder, so each test compares the count before and after a request to see whether an entry was
 * stored. send builds the request with PmrApi::feedback as the application does.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <httplib.h>

#include "core/api/PmrApi.h"
#include "server/home/FeedbackBook.h"
#include "tests/server/client/ClientFixture.h"
#include "tests/server/client/ObjectUpload.h"

namespace client_test {
namespace {

class FeedbackTest : public ClientTest {
 protected:
  std::vector<school::Feedback> stored() const {
    return school::FeedbackBook(service().dataFolder() / "feedback.jsonl").all();
  }
  Answer send(const std::string& content, const kit::Value& keys, const std::string& tel = "") {
    const auto call = PmrApi::feedback(content, tel, keys);
    return post(call.path, call.params);
  }
};

TEST_F(FeedbackTest, FeedbackWithTwoPhotosIsStoredForTheSessionsAccountAndKindergarten) {
  const kit::Value user = logIn();
  const std::vector<std::string> keys = {ownUploadKey("app-feedback", "a0.jpg"),
                                         ownUploadKey("app-feedback", "a1.jpg")};
  for (const auto& key : keys) uploadObject(service(), key);
  const auto before = stored().size();

  // Unlike a course answer, the content is stored with its surrounding spaces.
  kit::Value params = PmrApi::feedback(" 很好用 ", "13800000001", kit::Value(keys)).params;
  params["account_id"] = "999";  // never trusted
  params["kindergarten_id"] = "999";
  const auto answer = post("/feedback", params);
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();

  const auto entries = stored();
  ASSERT_EQ(entries.size(), before + 1);
  const auto& entry = entries.back();
  // The account comes from the login session, whatever account_id the request names.
  EXPECT_EQ(std::to_string(entry.accountId), user.value("id", ""));
  // The kindergarten is also taken from the session: neither the 999 sent nor zero.
  EXPECT_NE(entry.kindergartenId, 999);
  EXPECT_NE(entry.kindergartenId, 0);
  EXPECT_EQ(entry.content, " 很好用 ");
  EXPECT_EQ(entry.tel, "13800000001");
  EXPECT_EQ(entry.photoKeys, keys);
}

TEST_F(FeedbackTest, RefusedFeedbackIsNotStored) {
  logIn();
  uploadObject(service(), ownUploadKey("grow-up", "b0.jpg"));
  uploadObject(service(), ownUploadKey("app-feedback", "b0.jpg"));
  kit::Value ten = kit::Value::array();
  // Ten copies of one key exceed the nine-photo limit.
  for (int i = 0; i < 10; ++i) ten.push_back(ownUploadKey("app-feedback", "b0.jpg"));
  const struct {
    const char* name;
    std::string content;
    kit::Value keys;
    const char* message;
  } cases[] = {
      {"blank", " \n ", kit::Value::array(), "请输入您的反馈内容"},
      {"too long", std::string(501, 'a'), kit::Value::array(), "反馈内容超过限定字数"},
      {"ten photos", "好", ten, "最多只能上传9张照片"},
      {"never uploaded", "好", kit::Value::array({"app-feedback/2026-12-14/nothing.jpg"}), "图片不存在，请重新上传"},
      {"another folder", "好", kit::Value::array({ownUploadKey("grow-up", "b0.jpg")}), "图片不存在，请重新上传"},
      {"outside the folder", "好", kit::Value::array({"app-feedback/../grow-up/x.jpg"}), "图片不存在，请重新上传"},
  };
  const auto before = stored().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto answer = send(c.content, c.keys);
    EXPECT_EQ(answer.state(), 400) << answer.reply.dump();
    EXPECT_EQ(answer.reply.value("msg", ""), c.message);
  }
  // A reslist that parses to an object rather than a list is refused as well.
  const auto malformed = post("/feedback", {{"content", "好"}, {"reslist", "{\"a\": 1}"}});
  EXPECT_EQ(malformed.state(), 400);
  // Every refused request left the store as it was.
  EXPECT_EQ(stored().size(), before);
}

TEST_F(FeedbackTest, ShareInfoNamesTheDownloadPageAndTheAboutAndHelpPagesAreServed) {
  logIn();
  const auto answer = post(PmrApi::shareInfo().path, PmrApi::shareInfo().params);
  ASSERT_EQ(answer.state(), 200) << answer.reply.dump();
  const kit::Value& data = answer.reply["data"];
  for (const char* key : {"title", "content", "share_url", "logo"}) EXPECT_FALSE(data.value(key, "").empty()) << key;
  // The pages are fetched with a plain GET and no signed parameters.
  httplib::Client client(apiBaseUrl());
  for (const char* path : {"/Html5/Mobilev4/about?type=ios&version=1.0", "/Html5/Mobilev4/help?type=ios&version=1.0",
                           "/Html5/Mobilev4/download"}) {
    const auto page = client.Get(path);
    ASSERT_TRUE(page) << path;
    EXPECT_EQ(page->status, 200) << path;
  }
  // The share URL names the download page that was just served.
  EXPECT_TRUE(data.value("share_url", "").ends_with("/Html5/Mobilev4/download"));
}

}  // namespace
}  // namespace client_test
