#include <gtest/gtest.h>

#include "core/api/PmrReply.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/FuncPublic.h"
#include "core/records/UserData.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "tests/core/CoreTest.h"

namespace core_test {
namespace {

using IsOKTest = CoreTest;

std::shared_ptr<kit::Label> messageLabel(const std::shared_ptr<kit::View>& view) {
  return std::dynamic_pointer_cast<kit::Label>(view->viewWithTag(50));
}

TEST_F(IsOKTest, EnvelopeTable) {
  const struct {
    const char* name;
    kit::Value reply;
    bool withView;
    bool ok;
    const char* toast;
    std::optional<std::string> label;
  } cases[] = {
      {"200 as a number", {{"state", 200}, {"msg", "好"}}, true, true, "", std::nullopt},
      {"200 as text", {{"state", "200"}}, false, true, "", std::nullopt},
      {"missing state, toast", {{"msg", "出错了"}}, false, false, "出错了", std::nullopt},
      {"missing state, label", {{"msg", "出错了"}}, true, false, "", "出错了"},
      {"other state, blank message", {{"state", 500}, {"msg", "  "}}, true, false, "", std::nullopt},
      {"other state, null message", {{"state", 0}, {"msg", nullptr}}, false, false, "", std::nullopt},
      {"an array", kit::Value::array({1, 2}), true, false, "", std::nullopt},
      {"nothing", nullptr, false, false, "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dismissToast();
    auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 400));
    EXPECT_EQ(PmrRequest::isOK(c.reply, c.withView ? view : nullptr), c.ok);
    EXPECT_EQ(toastText(), c.toast);
    const auto label = messageLabel(view);
    EXPECT_EQ(label ? std::optional<std::string>(label->text()) : std::nullopt, c.label);
  }
}

TEST_F(IsOKTest, AFailedExchangeIsNeverOKYetItsMessageShows) {
  const kit::Error serverError{"NSURLErrorDomain", -1011, "Bad Server Response.", {}};
  const struct {
    const char* name;
    TrellHTTPResult result;
    bool ok;
    const char* toast;
  } cases[] = {
      {"a reply", TrellHTTPReply{{{"state", 200}}, std::nullopt}, true, ""},
      {"a refusal", TrellHTTPReply{{{"state", 0}, {"msg", "不行"}}, std::nullopt}, false, "不行"},
      {"a 500 with a message", kit::failure(TrellHTTPFailure{serverError, {{"state", 500}, {"msg", "坏了"}}, {}}),
       false, "坏了"},
      {"a 500 whose body claims success", kit::failure(TrellHTTPFailure{serverError, {{"state", 200}}, {}}), false, ""},
      {"no body at all", kit::failure(TrellHTTPFailure{serverError, nullptr, {}}), false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dismissToast();
    EXPECT_EQ(PmrRequest::isOK(c.result, nullptr), c.ok);
    EXPECT_EQ(PmrReply::succeeded(c.result), c.ok);
    EXPECT_EQ(toastText(), c.toast);
  }
}

TEST_F(IsOKTest, MessageLabelIsCentredReusedAndRemoved) {
  auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 400));
  EXPECT_FALSE(PmrRequest::isOK({{"state", 0}, {"msg", "第一次"}}, view));
  const auto label = messageLabel(view);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->frame(), kit::Rect(0, 190, 375, 20));
  EXPECT_EQ(label->font(), kit::Font::system(13));
  EXPECT_EQ(label->textAlignment(), kit::TextAlignment::center);
  EXPECT_EQ(label->textColor(), kit::Color::grayColor());
  EXPECT_EQ(label->numberOfLines(), 0);

  label->setFrame(kit::Rect(0, 10, 375, 20));
  EXPECT_FALSE(PmrRequest::isOK({{"state", "1"}, {"msg", "第二次"}}, view));
  EXPECT_EQ(messageLabel(view), label);
  EXPECT_EQ(label->text(), "第二次");
  EXPECT_EQ(label->frame(), kit::Rect(0, 10, 375, 20));
  EXPECT_EQ(view->subviews().size(), 1u);

  EXPECT_TRUE(PmrRequest::isOK({{"state", 200}}, view));
  EXPECT_FALSE(messageLabel(view));
  EXPECT_TRUE(view->subviews().empty());
}

TEST_F(IsOKTest, MessageLabelOfATableSitsBelowItsHeader) {
  auto table = std::make_shared<kit::TableView>(kit::Rect(0, 0, 375, 500));
  EXPECT_FALSE(PmrRequest::isOK({{"msg", "没有数据"}}, table));
  EXPECT_EQ(messageLabel(table)->frame().origin.y, 240);
  messageLabel(table)->removeFromSuperview();

  table->setTableHeaderView(std::make_shared<kit::View>(kit::Rect(0, 0, 375, 100)));
  EXPECT_FALSE(PmrRequest::isOK({{"msg", "没有数据"}}, table));
  EXPECT_EQ(messageLabel(table)->frame().origin.y, 100 + (500 - 100) / 2 - 20);
}

TEST_F(IsOKTest, EndedLoginShowsTheLoginScreenUnlessItIsTheRoot) {
  for (const bool loginIsRoot : {false, true}) {
    SCOPED_TRACE(loginIsRoot ? "login screen is the root" : "another root");
    window = std::make_shared<kit::Window>(kit::Rect(0, 0, 375, 667));
    window->makeKeyAndVisible();
    fakeContext.renew();
    const auto route = fakeContext.route;
    route->loginIsRoot = loginIsRoot;
    FuncPublic::SaveDefaultInfo({{"id", 1}}, "mUserInfo");
    FuncPublic::SaveDefaultInfo({{"name", "1"}, {"pwd", "h"}}, "loginInfo");
    auto view = std::make_shared<kit::View>(kit::Rect(0, 0, 375, 400));

    EXPECT_FALSE(PmrRequest::isOK({{"state", 403}, {"msg", "请重新登录"}}, view));

    EXPECT_TRUE(FuncPublic::GetDefaultInfo("mUserInfo").is_null());
    EXPECT_EQ(route->loginScreensShown, loginIsRoot ? 0 : 1);
    EXPECT_EQ(alertMessage(), loginIsRoot ? std::nullopt : std::optional<std::string>("请重新登录"));
    EXPECT_FALSE(messageLabel(view));
  }
}

}  // namespace
}  // namespace core_test
