/*
 * Drives WebViewVC on a screen, under a navigation controller, against a scripted school service.
 * Each case pushes a viewer with a mode flag and an object, then waits for replies or for loading
 * to stop. It then checks the requests sent, the cached notice state, the web view's base address,
 * or the message label that PmrRequest places inside the web view by tag.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/api/PmrRequest.h"
#include "core/context/Settings.h"
#include "home/notices/NoticeModel.h"
#include "home/web/WebViewVC.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "tests/support/ScreenTest.h"

namespace {

class WebViewVCTest : public test_support::ScreenTest {
 protected:
  WebViewVCTest() : ScreenTest("home-test") {}

  // Signs in and puts a navigation controller with an empty root on the window, so viewers can be
  // pushed onto it; settle lets the window lay it out first.
  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
  }
  // Dropping the navigation controller releases every pushed viewer before the base fixture takes
  // the screen down.
  void tearDownScreens() override { navigation.reset(); }

  // Flag and configure run before the push, so the viewer has its mode and object by the time it
  // appears. Advancing by the transition duration lets the push animation end before anything is
  // checked.
  std::shared_ptr<WebViewVC> push(int flag, const std::function<void(WebViewVC&)>& configure = {}) {
    auto viewer = std::make_shared<WebViewVC>();
    viewer->setFlag(flag);
    if (configure) configure(*viewer);
    navigation->pushViewController(viewer, true);
    advance(kit::ViewController::transitionDuration);
    return viewer;
  }

  std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(WebViewVCTest, ANoticeIsMarkedReadInTheCacheAndOnTheServerOnlyWhenUnread) {
  // One scripted success answers every /notice/read call made in the loop below.
  school->script("/notice/read", kit::Value{{"state", 200}, {"msg", "成功"}});
  const struct {
    const char* isRead;
    std::size_t requests;
  } cases[] = {{"0", 1}, {"1", 0}, {"", 1}};
  std::size_t sent = 0;
  int id = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.isRead);
    const auto notice = NoticeModel::saveNotice(
        {{"id", id++}, {"title", "<b>标题</b>"}, {"content", "<p>正文</p>"}, {"is_read", c.isRead}});
    push(WebViewVC::notice, [&](WebViewVC& viewer) {
      viewer.setTitle("园区通知");
      viewer.setObj(notice);
    });
    ASSERT_TRUE(waitForReplies());
    sent += c.requests;
    EXPECT_EQ(requestCount("/notice/read"), sent);
    // Whatever was sent, the cached notice ends marked read.
    EXPECT_EQ(notice.is_read(), "1");
    // Popping without animation removes this viewer before the next case pushes one for the next
    // id.
    navigation->popViewController(false);
  }
}

TEST_F(WebViewVCTest, AFailedChildrenPageSaysWhyInsideTheWebView) {
  // A state of 500 is a failure, and its msg is the text the label must show.
  school->script("/ExternalLinks", kit::Value{{"state", 500}, {"msg", "暂无内容"}});
  const auto viewer = push(WebViewVC::childrenPage);
  ASSERT_TRUE(waitForReplies());
  ASSERT_EQ(requestCount("/ExternalLinks"), 1u);
  // The children page asks for its link with the form field name set to "beva".
  EXPECT_EQ(school->requests("/ExternalLinks")[0].form.at("name"), "beva");
  const auto label =
      std::dynamic_pointer_cast<kit::Label>(viewer->mWebView()->viewWithTag(PmrRequest::messageLabelTag));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), "暂无内容");
  // The failure also ends loading, so the view does not stay in a loading state.
  EXPECT_FALSE(viewer->mWebView()->isLoading());
}

// Nothing listens on port 1, so the page cannot load; the view says so instead of staying blank.
TEST_F(WebViewVCTest, APageThatCannotLoadSaysSoInTheWebView) {
  const auto viewer = push(WebViewVC::webAddress, [](WebViewVC& screen) { screen.setObj("http://127.0.0.1:1/"); });
  ASSERT_TRUE(waitFor([&] { return !viewer->mWebView()->isLoading(); }));
  const auto label =
      std::dynamic_pointer_cast<kit::Label>(viewer->mWebView()->viewWithTag(PmrRequest::messageLabelTag));
  ASSERT_TRUE(label);
  EXPECT_EQ(label->text(), WebViewVC::loadFailedMessage);
  // The label is centred vertically in the web view, within one point.
  EXPECT_NEAR(label->frame().midY(), viewer->mWebView()->bounds().midY(), 1) << "centred";
}

// Relative links in a notice are the school service's pages, as are the addresses it hands out.
TEST_F(WebViewVCTest, ANoticeReadsItsRelativeLinksAgainstTheService) {
  const auto notice =
      NoticeModel::saveNotice({{"id", 7}, {"content", "<a href='notice/8'>下一条</a>"}, {"is_read", "1"}});
  const auto viewer = push(WebViewVC::notice, [&](WebViewVC& screen) { screen.setObj(notice); });
  ASSERT_TRUE(waitFor([&] { return !viewer->mWebView()->isLoading(); }));
  // The base is the API base plus a trailing slash, so "notice/8" resolves beneath it.
  EXPECT_EQ(viewer->mWebView()->baseUrl(), Settings::shared().apiBaseUrl() + "/");
}

TEST_F(WebViewVCTest, NoInputOrAnUnknownModeShowsABlankPage) {
  const struct {
    int flag;
    kit::Value obj;
  } cases[] = {{WebViewVC::webAddress, nullptr}, {WebViewVC::webAddress, "not an address"}, {9, "http://127.0.0.1/"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.obj.dump());
    const auto viewer = push(c.flag, [&](WebViewVC& screen) { screen.setObj(c.obj); });
    EXPECT_FALSE(viewer->mWebView()->isLoading());
    navigation->popViewController(false);
  }
  // Running for a while gives any late request time to reach the service before checking that none
  // arrived.
  tester->runFor(0.2);
  EXPECT_TRUE(school->requests().empty());
}

}  // namespace
