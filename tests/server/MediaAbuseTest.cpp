#include <algorithm>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "server/media/UploadRoutes.h"
#include "tests/server/AbuseFixture.h"
#include "tests/server/UploadSignature.h"

namespace {

constexpr const char* kSameClassParent = "13800000006";
constexpr const char* kOtherClassParent = "13800000010";
constexpr const char* kJpegBytes = "\xff\xd8\xff";

void collectTexts(const kit::Value& value, std::vector<std::string>& texts) {
  if (value.is_string()) texts.push_back(value.get<std::string>());
  if (value.is_structured()) {
    for (const auto& item : value) collectTexts(item, texts);
  }
}

std::vector<std::string> textsOf(const kit::Value& reply) {
  std::vector<std::string> texts;
  collectTexts(reply, texts);
  return texts;
}

struct Read {
  std::string path;
  Fields fields;
};

class MediaAbuseTest : public AbuseTest {
 protected:
  // The demo gate photos are drawn for the days around the real today.
  std::string moveToRealToday() {
    const std::time_t now = std::time(nullptr);
    clock().advance(static_cast<double>(now) - clock().now());
    std::tm local{};
    localtime_r(&now, &local);
    char today[16];
    std::strftime(today, sizeof today, "%Y-%m-%d", &local);
    return today;
  }

  httplib::Result image(const std::string& path) { return client().Get(settings().imagePrefix + path); }

  // A key named as the application names the login's uploads.
  static std::string uploadKey(const Login& login, const std::string& folder, const std::string& name) {
    return folder + "/2026-12-14/1765680000-" + login.user.value("id", "") + "-" + name;
  }

  // Puts an object with the upload right the service hands the login; the HTTP status.
  int put(const Login& login, const std::string& key) {
    const auto right = postSigned(school::UploadRoutes::kCredentialPath, {}, login)["data"];
    const std::string date = std::to_string(static_cast<long long>(clock().now()));
    const std::string body = kJpegBytes;
    const std::string signature =
        uploadSignature(right.value("access_key_secret", ""), settings().bucket, key, date, body);
    const httplib::Headers headers = {
        {"x-pomaru-date", date}, {"Authorization", "POMARU " + right.value("access_key_id", "") + ":" + signature}};
    const auto result = client().Put(settings().objectStorePrefix + "/" + settings().bucket + "/" + key, headers, body,
                                     "application/octet-stream");
    return result ? result->status : 0;
  }
};

// Another child's gate photo key, stored as text wherever a parent may write, comes back to him as
// that text: no reply makes it a link that would open the photo.
TEST_F(MediaAbuseTest, TextAUserWroteIsNeverMadeALink) {
  const std::string today = moveToRealToday();
  const std::string gatePhoto = "seed/sign/k1/" + today + "-in.jpg";
  // The key is a real photo: its own parent's reply carries a link that opens it, and the bare
  // key opens nothing.
  const auto own = postSigned("/Mobilev4/sign/detail", {{"date", today}}, login(kParent));
  ASSERT_FALSE(own["data"]["sign"].empty()) << own.dump();
  const std::string link = own["data"]["sign"][0].value("sign_pic", "");
  ASSERT_TRUE(link.starts_with("p/") && link.ends_with("/" + gatePhoto)) << link;
  EXPECT_EQ(image(link)->status, 200);
  EXPECT_EQ(image(gatePhoto)->status, 404);

  struct Case {
    std::string name;
    std::string path;
    Fields fields;
    std::vector<Read> reads;  // where the text shows again
  };
  // Post 7 of the writer's class, his child's record 2.
  const std::vector<Case> cases = {
      {"a reminder",
       "/Mobilev4/remind/add",
       {{"content", gatePhoto}, {"remind_time", "08:00"}},
       {{"/Mobilev4/remind/lists", {{"page", "1"}}}}},
      {"a circle comment",
       "/Mobilev4/group/addComment",
       {{"group_id", "7"}, {"content", gatePhoto}, {"reply_to_account_id", "-1"}},
       {{"/Mobilev4/group/detail", {{"group_id", "7"}}},
        {"/Mobilev4/group/comment", {{"page", "1"}, {"group_id", "7"}}},
        {"/Mobilev4/group/lists", {{"id", "0"}, {"categ", "class"}}}}},
      {"a growth record synced to the circle",
       "/Mobilev4/Grow/addGrow",
       {{"content", gatePhoto}, {"sync_class", "1"}, {"res_type", "0"}},
       {{"/Mobilev4/Grow/lists", {{"id", "0"}}}, {"/Mobilev4/group/lists", {{"id", "0"}, {"categ", "class"}}}}},
      {"a growth comment",
       "/Mobilev4/Grow/addComment",
       {{"growup_id", "2"}, {"content", gatePhoto}, {"reply_account_id", "-1"}},
       {{"/Mobilev4/grow/detail", {{"id", "2"}}}}},
  };
  const auto writer = login(kOtherClassParent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto written = postSigned(c.path, c.fields, writer);
    ASSERT_EQ(written.value("state", 0), 200) << written.dump();
    std::vector<kit::Value> replies = {written};
    for (const auto& read : c.reads) replies.push_back(postSigned(read.path, read.fields, writer));
    for (std::size_t i = 0; i < replies.size(); ++i) {
      SCOPED_TRACE(i == 0 ? c.path : c.reads[i - 1].path);
      const auto texts = textsOf(replies[i]);
      if (i > 0) {
        EXPECT_GT(std::count(texts.begin(), texts.end(), gatePhoto), 0) << "the text as written";
      }
      for (const auto& text : texts) {
        EXPECT_FALSE(text != gatePhoto && text.find(gatePhoto) != std::string::npos) << text;
      }
    }
  }
}

// A parent who read another family's upload keys (from links, before that family hid its records
// from him) cannot put them in a record of his own, through any form that takes uploads: the form
// is refused as though the key were never uploaded, nothing is stored, and the same form with his
// own upload goes through.
TEST_F(MediaAbuseTest, ARecordCarriesOnlyKeysItsPosterUploaded) {
  const auto owner = login(kParent);
  // Parents of the owner's class and of another; only the first has the class's tasks. The avatar
  // another class's parent changes shows in no view the fixture compares.
  const auto sameClass = login(kSameClassParent);
  const auto otherClass = login(kOtherClassParent);
  for (const auto* other : {&sameClass, &otherClass}) {
    const Fields hide = {{"friend_id", other->user.value("id", "")}, {"flag", "1"}};
    ASSERT_EQ(postSigned("/Mobilev4/grow/lookGrow", hide, owner).value("state", 0), 200);
  }
  const auto profile = postSigned("/Mobilev4/User/userinfo", {}, otherClass)["data"];
  Fields ownForm = {{"sms_tel", ""}};
  for (const char* key : {"nickname", "realname", "sex", "birthday", "contact_address", "shipping_address", "tel"}) {
    ownForm[key] = profile.value(key, "");
  }
  // What the poster's records show: a route's data, or the feedback the school reads.
  const auto reading = [this](Read read, const Login& poster) {
    return [this, read, &poster] { return postSigned(read.path, read.fields, poster)["data"]; };
  };
  const auto feedbackFile = [this] {
    std::ifstream file(dataFolder() / "feedback.jsonl");
    return kit::Value(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  };

  struct Case {
    std::string name;
    const Login* poster;
    std::string folder;
    std::vector<std::string> names;  // uploaded by each login; the first one is sent
    std::string path;
    Fields fields;
    std::string keyField;
    bool keyAsList;
    std::string refusal;
    std::function<kit::Value()> stored;
  };
  const auto list = [](const std::string& key) { return kit::Value::array({key}).dump(); };
  const std::vector<Case> cases = {
      {"a growth photo",
       &otherClass,
       "grow-up",
       {"g0.jpg"},
       "/Mobilev4/Grow/addGrow",
       {{"content", "我家的照片"}, {"sync_class", "1"}, {"res_type", "0"}},
       "reslist",
       true,
       "图片不存在，请重新上传",
       reading({"/Mobilev4/Grow/lists", {{"id", "0"}}}, otherClass)},
      {"a growth video",
       &otherClass,
       "grow-up",
       {"v0.mp4", "v0.jpg"},
       "/Mobilev4/Grow/addGrow",
       {{"content", "我家的视频"}, {"sync_class", "0"}, {"res_type", "1"}},
       "reslist",
       true,
       "视频不存在，请重新上传",
       reading({"/Mobilev4/Grow/lists", {{"id", "0"}}}, otherClass)},
      {"a task answer",
       &sameClass,
       "k-course",
       {"a0.jpg"},
       "/Mobilev4/Course/addwork",
       {{"homework_id", "1"}, {"hand_content", "完成了"}},
       "reslist",
       true,
       "图片不存在，请重新上传",
       reading({"/Mobilev4/course/worklist", {{"page", "1"}}}, sameClass)},
      {"feedback",
       &otherClass,
       "app-feedback",
       {"f0.jpg"},
       "/Mobilev4/feedback",
       {{"content", "建议"}},
       "reslist",
       true,
       "图片不存在，请重新上传",
       feedbackFile},
      {"an avatar",
       &otherClass,
       "p-account",
       {"u0.jpg"},
       "/Mobilev4/User/UpdateUser",
       ownForm,
       "headerpic",
       false,
       "头像不存在，请重新上传",
       reading({"/Mobilev4/User/userinfo", {}}, otherClass)},
      {"a child's avatar",
       &otherClass,
       "kid",
       {"k0.jpg"},
       "/Mobilev4/User/updateKid",
       {{"sex", "2"}, {"birthday", "2020-04-01"}, {"relation", "妈妈"}},
       "headerpic",
       false,
       "头像不存在，请重新上传",
       reading({"/Mobilev4/User/kidinfo", {}}, otherClass)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Login& other = *c.poster;
    for (const auto& name : c.names) {
      ASSERT_EQ(put(owner, uploadKey(owner, c.folder, name)), 200);
      ASSERT_EQ(put(other, uploadKey(other, c.folder, name)), 200);
    }
    const auto formWith = [&](const std::string& key) {
      Fields fields = c.fields;
      fields[c.keyField] = c.keyAsList ? list(key) : key;
      return fields;
    };
    const auto before = c.stored();
    const std::string borrowed = uploadKey(owner, c.folder, c.names.front());
    const auto refused = postSigned(c.path, formWith(borrowed), other);
    EXPECT_EQ(refused.value("state", 0), 400) << refused.dump();
    EXPECT_EQ(refused.value("msg", ""), c.refusal);
    if (c.keyAsList && c.names.size() == 1) {
      // One borrowed key among his own spoils the whole list.
      Fields fields = c.fields;
      fields[c.keyField] = kit::Value::array({uploadKey(other, c.folder, c.names.front()), borrowed}).dump();
      EXPECT_EQ(postSigned(c.path, fields, other).value("msg", ""), c.refusal);
    }
    EXPECT_EQ(c.stored(), before) << "stored nothing";

    const auto accepted = postSigned(c.path, formWith(uploadKey(other, c.folder, c.names.front())), other);
    EXPECT_EQ(accepted.value("state", 0), 200) << accepted.dump();
  }
}

}  // namespace
