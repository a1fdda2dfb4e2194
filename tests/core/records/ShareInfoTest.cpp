/*
 * Checks how ShareInfoContent::make turns a loosely typed share dictionary into per-platform share
 * parameters, and how ShareInfo shows them. FakeSharing takes the place of the sharing service. It
 * keeps the view, platforms, parameters and state handler of the last sheet or editor shown, and
 * counts shows, so tests can inspect them or drive the handler later. The fixture installs it in
 * the context and derives imageBase from the school's base URL, the prefix that relative image
 * paths are expected to get.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/records/ShareInfo.h"
#include "core/records/ShareInfoContent.h"
#include "kit/ui/View.h"
#include "kit/ui/Window.h"
#include "services/Sharing.h"
#include "services/SharingError.h"
#include "tests/core/records/RecordsTest.h"

namespace core_test {
namespace {

using services::SharePlatform;
using services::ShareState;

// Records what was shown instead of showing it.
class FakeSharing : public services::Sharing {
 public:
  // Registration is ignored; nothing here inspects it.
  void registerApp(const services::SharingRegistration&) override {}
  void showShareSheet(kit::View& view, const std::vector<SharePlatform>& platforms,
                      const services::ShareParameters& parameters, StateHandler handler) override {
    sheetView = &view;
    sheetPlatforms = platforms;
    shown(parameters, std::move(handler));
  }
  void showShareEditor(SharePlatform platform, const services::ShareParameters& parameters,
                       StateHandler handler) override {
    editorPlatform = platform;
    shown(parameters, std::move(handler));
  }

  int shows = 0;
  kit::View* sheetView = nullptr;
  std::vector<SharePlatform> sheetPlatforms;
  std::optional<SharePlatform> editorPlatform;
  services::ShareParameters parameters;
  StateHandler handler;

 private:
  // Both show methods go through here, so shows counts sheets and editors together and only the
  // last parameters and handler are kept.
  void shown(const services::ShareParameters& shared, StateHandler stateHandler) {
    ++shows;
    parameters = shared;
    handler = std::move(stateHandler);
  }
};

class ShareInfoTest : public RecordsTest {
 protected:
  void SetUp() override {
    RecordsTest::SetUp();
    sharing = std::make_shared<FakeSharing>();
    fakeContext.context().sharing = sharing;
    imageBase = school->baseUrl() + "/img/";
  }

  std::shared_ptr<FakeSharing> sharing;
  std::string imageBase;
};

// Repeats a whole string rather than a char, so a character that takes several bytes is repeated
// intact.
std::string repeated(const std::string& character, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += character;
  return text;
}

struct CutCase {
  std::string content;
  std::string shared;
};

TEST_F(ShareInfoTest, ContentIsCutToItsFirst120Characters) {
  // The cut counts characters, not bytes. 150 CJK characters keep their first 120, and 119 letters
  // plus two emoji keep the first emoji as the 120th character, so no character is split. Texts of
  // exactly 120 characters or fewer pass unchanged.
  const std::vector<CutCase> cases = {
      {repeated("园", 150), repeated("园", 120)},
      {repeated("a", 119) + "😀😀", repeated("a", 119) + "😀"},
      {repeated("园", 120), repeated("园", 120)},
      {"短文", "短文"},
  };
  for (const auto& c : cases) {
    const auto parameters = ShareInfoContent::make({{"content", c.content}, {"title", "标题"}});
    EXPECT_EQ(parameters.general.text, c.shared);
    // Moments gets the cut text as its text, and weibo gets it as its title.
    EXPECT_EQ(parameters.contentFor(SharePlatform::wechatMoments).text, c.shared);
    EXPECT_EQ(parameters.contentFor(SharePlatform::weibo).title, c.shared);
  }
}

TEST_F(ShareInfoTest, WhatEachPlatformReceives) {
  const auto p = ShareInfoContent::make(
      {{"content", "春游"}, {"title", "大一班"}, {"share_url", "http://x.test/p/1"}, {"logo", "logo/a.png"}});
  // A relative logo gets the image base prefix: "logo/a.png" becomes imageBase + "logo/a.png".
  const std::string logo = imageBase + "logo/a.png";

  EXPECT_EQ(p.contentFor(SharePlatform::qq).text, "春游");
  EXPECT_EQ(p.contentFor(SharePlatform::wechatFriends).title, "大一班");
  EXPECT_EQ(p.contentFor(SharePlatform::qqFriend).url, "http://x.test/p/1");
  EXPECT_EQ(p.general.images, std::vector<std::string>{logo});

  // SMS folds the URL into the text after a space and sends plain text with no url and no images.
  // Moments uses the content as its title and the logo as its thumbnail. Weibo gets "icon" rather
  // than the logo.
  const auto& sms = p.contentFor(SharePlatform::sms);
  EXPECT_EQ(sms.text, "春游 http://x.test/p/1");
  EXPECT_EQ(sms.title, "大一班");
  EXPECT_EQ(sms.url, "");
  EXPECT_TRUE(sms.images.empty());
  EXPECT_EQ(sms.type, services::ShareContentType::text);

  const auto& moments = p.contentFor(SharePlatform::wechatMoments);
  EXPECT_EQ(moments.title, "春游");
  EXPECT_EQ(moments.thumbImage, logo);
  EXPECT_EQ(p.contentFor(SharePlatform::weibo).images, std::vector<std::string>{"icon"});
}

TEST_F(ShareInfoTest, ATitleAloneSharesWithTheDefaults) {
  // With only a title, or with content that is just a space, the URL falls back to the download
  // page, the image to "icon", and the moments and weibo text to the title, so blank content
  // counts as missing. A null dictionary or a null title gets the default title.
  for (const kit::Value& content :
       {kit::Value{{"title", "大一班"}}, kit::Value{{"title", "大一班"}, {"content", " "}}}) {
    const auto p = ShareInfoContent::make(content);
    EXPECT_EQ(p.general.url, ShareInfoContent::downloadPage());
    EXPECT_EQ(p.general.images, std::vector<std::string>{"icon"});
    EXPECT_EQ(p.contentFor(SharePlatform::wechatMoments).text, "大一班");
    EXPECT_EQ(p.contentFor(SharePlatform::weibo).text, "大一班");
  }
  EXPECT_EQ(ShareInfoContent::make(nullptr).general.title, "芽芽屋");
  EXPECT_EQ(ShareInfoContent::make({{"title", nullptr}}).general.title, "芽芽屋");
}

struct PictureCase {
  const char* name;
  kit::Value content;
  std::string picture;  // after the image base when it starts with "/"
};

TEST_F(ShareInfoTest, ThePictureComesFromTheLogoTheFirstMediaItemOrTheIcon) {
  // A non-blank logo wins and is used as given when it is a full address. Otherwise the first
  // piclist item of type 0, or type 1 as a number or text, gives its res with "@100w_2o" appended,
  // and a video's extension is swapped for jpg. Relative paths get the image base. Other types, an
  // empty list or a non-list fall back to "icon".
  const std::vector<PictureCase> cases = {
      {"a photo", {{"piclist", {{{"type", 0}, {"res", "grow-up/p.jpg"}}}}}, "/grow-up/p.jpg@100w_2o"},
      {"a video's still", {{"piclist", {{{"type", "1"}, {"res", "grow-up/v.mp4"}}}}}, "/grow-up/v.jpg@100w_2o"},
      {"a full address",
       {{"piclist", {{{"type", 0}, {"res", "http://cdn.test/p.jpg"}}}}},
       "http://cdn.test/p.jpg@100w_2o"},
      {"another kind", {{"piclist", {{{"type", 2}, {"res", "a.wav"}}}}}, "icon"},
      {"an empty list", {{"piclist", kit::Value::array()}}, "icon"},
      {"not a list", {{"piclist", "grow-up/p.jpg"}}, "icon"},
      {"the logo first",
       {{"logo", "http://cdn.test/l.png"}, {"piclist", {{{"type", 0}, {"res", "p.jpg"}}}}},
       "http://cdn.test/l.png"},
      {"a blank logo", {{"logo", "  "}, {"piclist", {{{"type", 0}, {"res", "p.jpg"}}}}}, "/p.jpg@100w_2o"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Expected pictures starting with "/" are written relative to the image base, so
    // "/p.jpg@100w_2o" becomes imageBase + "p.jpg@100w_2o".
    const std::string expected = c.picture.starts_with("/") ? imageBase + c.picture.substr(1) : c.picture;
    EXPECT_EQ(ShareInfoContent::make(c.content).general.images, std::vector<std::string>{expected});
  }
}

TEST_F(ShareInfoTest, TheSheetOffersThePlatformsInOrderAndTheFriendsGetTheirEditor) {
  // The view is added to the window first, and the sheet must be anchored on that same view.
  const auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 100, 100));
  window->addSubview(view);
  ShareInfo::share({{"title", "园所"}}, view);
  EXPECT_EQ(sharing->sheetView, view.get());
  EXPECT_EQ(sharing->sheetPlatforms,
            (std::vector<SharePlatform>{SharePlatform::wechatFriends, SharePlatform::wechatMoments, SharePlatform::qq,
                                        SharePlatform::sms, SharePlatform::weibo}));
  EXPECT_EQ(sharing->parameters.general.title, "园所");

  // Content that is not a dictionary still opens the sheet, with the default title.
  ShareInfo::share("not a dictionary", view);
  EXPECT_EQ(sharing->parameters.general.title, "芽芽屋");

  // shareQQ and shareWeixin open the editor for the friend platforms instead of the sheet; with
  // the two sheets above that makes four shows.
  ShareInfo::shareQQ({{"content", "邀请"}});
  EXPECT_EQ(sharing->editorPlatform, SharePlatform::qqFriend);
  ShareInfo::shareWeixin({{"content", "邀请"}});
  EXPECT_EQ(sharing->editorPlatform, SharePlatform::wechatFriends);
  EXPECT_EQ(sharing->shows, 4);
}

struct OutcomeCase {
  std::optional<SharePlatform> platform;
  kit::Result<ShareState> state;
  std::string toast;
};

TEST_F(ShareInfoTest, OutcomesShowAsToasts) {
  // begin shows nothing, success and cancel show fixed texts, a failure shows its error's
  // description, and a cancel with no platform shows nothing.
  const std::vector<OutcomeCase> cases = {
      {SharePlatform::qq, ShareState::begin, ""},
      {SharePlatform::qq, ShareState::success, "分享成功"},
      {SharePlatform::weibo, kit::failure(services::sharingError(services::SharingErrorCode::sendFailed, "发送失败")),
       "发送失败"},
      {SharePlatform::sms, ShareState::cancel, "用户取消"},
      {std::nullopt, ShareState::cancel, ""},
  };
  // Any share leaves a handler to drive, and shareQQ with an empty dictionary is enough to get
  // one.
  ShareInfo::shareQQ({});
  ASSERT_TRUE(sharing->handler);
  for (const auto& c : cases) {
    // The toast is dismissed first so each case reads only its own toast; an empty text means none
    // was shown.
    dismissToast();
    sharing->handler(c.platform, c.state);
    EXPECT_EQ(toastText(), c.toast);
  }
}

}  // namespace
}  // namespace core_test
