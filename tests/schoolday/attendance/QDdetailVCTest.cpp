/*
 * Tests QDdetailVC, the single-day screen: open pushes it for a date and waits for its
 * /sign/detail reply. The checks cover the gate status cards, the pick-up, leave and remark boxes,
 * day stepping across daylight-saving changes, failure handling, scroll reset and the photo
 * browser. statuses collects, in view order, only labels whose text is in kStatuses. failureText
 * reads the label at PmrRequest::messageLabelTag, or gives an empty text when there is none.
 * TearDown clears the default zone that one test sets.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/api/PmrRequest.h"
#include "kit/foundation/TimeZone.h"
#include "kit/ui/PhotoBrowser.h"
#include "kit/ui/ScrollView.h"
#include "schoolday/attendance/QDdetailVC.h"
#include "tests/schoolday/SchooldayScreenTest.h"

namespace {

using schoolday_test::okReply;

const std::vector<std::string> kStatuses{"已签到", "已签出", "未签到", "未签出"};

// The photo has a default, so only the photo test passes its own.
kit::Value gate(const std::string& categ, const std::string& time, const std::string& pic = "gate/a.jpg") {
  return {{"categ", categ}, {"sign_time", time}, {"sign_pic", pic}};
}

class QDdetailVCTest : public schoolday_test::SchooldayScreenTest {
 protected:
  void TearDown() override {
    SchooldayScreenTest::TearDown();
    kit::TimeZone::setDefaultId({});
  }
  void tearDownScreens() override {
    detail.reset();
    SchooldayScreenTest::tearDownScreens();
  }

  void open(const std::string& date) {
    detail = std::make_shared<QDdetailVC>();
    detail->setMDate(date);
    push(detail);
    ASSERT_TRUE(waitForReplies());
  }

  std::vector<std::string> statuses() const { return textsAmong(*detail->mScrollView(), kStatuses); }
  std::string failureText() const {
    const auto label =
        std::dynamic_pointer_cast<kit::Label>(detail->mScrollView()->viewWithTag(PmrRequest::messageLabelTag));
    return label ? label->text() : "";
  }

  std::shared_ptr<QDdetailVC> detail;
};

TEST_F(QDdetailVCTest, GateCardsFollowTheServerOrderWithPlaceholdersForWhatIsMissing) {
  struct Case {
    const char* name;
    kit::Value sign;
    std::vector<std::string> cards;
  };
  // Cards follow the sign entries in server order. A lone sign_out gets a placeholder card before
  // it, a lone sign_in one after it, and an empty list gets both. Each extra sign_in gets its own
  // card. An unknown categ yields three cards.
  const std::vector<Case> cases{
      {"out only", kit::Value::array({gate("sign_out", "17:02")}), {"未签到", "已签出"}},
      {"in and out", kit::Value::array({gate("sign_in", "08:01"), gate("sign_out", "17:02")}), {"已签到", "已签出"}},
      {"in only", kit::Value::array({gate("sign_in", "08:01")}), {"已签到", "未签出"}},
      {"none", kit::Value::array(), {"未签到", "未签出"}},
      {"two ins and an out",
       kit::Value::array({gate("sign_in", "08:01"), gate("sign_in", "08:05"), gate("sign_out", "17:02")}),
       {"已签到", "已签到", "已签出"}},
      {"unknown first", kit::Value::array({gate("visit", "10:00")}), {"未签到", "未签到", "未签出"}},
  };
  // All six replies are scripted up front; open uses the first and each later getDataInfo the
  // next, all for the same date.
  for (const auto& c : cases) school->script("/sign/detail", okReply({{"sign", c.sign}}));
  open("2016-03-10");
  for (std::size_t index = 0; index < cases.size(); ++index) {
    SCOPED_TRACE(cases[index].name);
    if (index > 0) {
      detail->getDataInfo();
      ASSERT_TRUE(waitForReplies());
    }
    EXPECT_EQ(statuses(), cases[index].cards);
  }
  EXPECT_EQ(formValues("/sign/detail", "date"), std::vector<std::string>(cases.size(), "2016-03-10"));
}

TEST_F(QDdetailVCTest, TheBoxesShowThePickUpTheLeaveAndTheRemark) {
  school->script("/sign/detail", okReply({{"sign", kit::Value::array({gate("sign_in", "08:01")})},
                                          {"daijie",
                                           {{"state", 2},
                                            {"content", "奶奶来接"},
                                            {"instead_man", "王芳"},
                                            {"instead_tel", "13800000000"},
                                            {"teacher_name", "李老师"},
                                            {"confirm_pic", "pickup/c.jpg"}}},
                                          {"qingjia",
                                           {{"state", "1"},
                                            {"content", "发烧"},
                                            {"start_time", "2016-03-10 00:00:00"},
                                            {"end_time", "2016-03-11 00:00:00"}}},
                                          {"buzhu", {{"teacher_remark", "午睡很好"}}}}));
  open("2016-03-10");
  // The report's state 2 and the leave's state "1" each show their own status text. The leave's
  // start and end times show only their date part.
  for (const char* text : {"代接报备信息", "已确认", "代接备注：奶奶来接", "代接人姓名：王芳",
                           "代接人电话：13800000000", "确 认 人：李老师", "确认照片", "请假信息", "待批准",
                           "开始时间：2016-03-10", "结束时间：2016-03-11", "老师备注", "午睡很好"}) {
    EXPECT_TRUE(tester->viewWithText(text)) << text;
  }
  // The confirmer line appears once, from the confirmed pick-up; the pending leave adds none.
  EXPECT_EQ(textsAmong(*detail->mScrollView(), {"确 认 人：李老师"}).size(), 1u);  // the leave is not yet approved
  EXPECT_GT(detail->mScrollView()->contentSize().height, 0);
}

TEST_F(QDdetailVCTest, DaysStepByTheCalendarAcrossDaylightSavingChanges) {
  // New York clocks changed on 2016-03-13 and 2016-11-06, so steps across those days span 23 or 25
  // hours. Stepping by a fixed 24 hours would miss the target day.
  kit::TimeZone::setDefaultId("America/New_York");
  struct Case {
    std::string from;
    int step;
    std::string to;
  };
  const std::vector<Case> cases{
      {"2016-03-14", -1, "2016-03-13"},                                   // back over the spring change: 23 hours
      {"2016-03-12", 1, "2016-03-13"},  {"2016-11-06", 1, "2016-11-07"},  // on over the autumn change: 25 hours
      {"2016-11-07", -1, "2016-11-06"}, {"2016-03-01", -1, "2016-02-29"}, {"2016-12-31", 1, "2017-01-01"},
  };
  school->script("/sign/detail", okReply(kit::Value::object()));
  open(cases.front().from);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    // Resetting the date before each step makes every case start from its own date, not the
    // previous result.
    detail->setMDate(c.from);
    if (c.step < 0) {
      detail->clickPreDay();
    } else {
      detail->clickNextDay();
    }
    ASSERT_TRUE(waitForReplies());
    EXPECT_EQ(detail->mDate(), c.to);
    // The request for the new day carries the same date text the screen holds.
    EXPECT_EQ(school->requests("/sign/detail").back().form.at("date"), c.to);
  }
  EXPECT_EQ(detail->timelab()->text(), "2017年01月01日");
}

// The second reply is a refusal. Reloading the same day keeps the shown cards and adds the
// message. Moving to the next day clears the cards and the stored dictionary but keeps a failure
// message and the refresh header, so old cards never appear under the new date.
TEST_F(QDdetailVCTest, AFailedLoadKeepsTheDaysCardsButNeverShowsThemUnderAnotherDay) {
  school->script("/sign/detail", okReply({{"sign", kit::Value::array({gate("sign_in", "08:01")})}}));
  school->script("/sign/detail", schoolday_test::kRefused);
  open("2016-03-10");
  EXPECT_EQ(statuses(), (std::vector<std::string>{"已签到", "未签出"}));

  detail->getDataInfo();  // the same day again, as a pull-down asks
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(statuses(), (std::vector<std::string>{"已签到", "未签出"}));
  EXPECT_EQ(failureText(), "服务器忙");

  detail->clickNextDay();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(detail->timelab()->text(), "2016年03月11日");
  EXPECT_TRUE(statuses().empty());
  EXPECT_TRUE(detail->mdic().empty());
  EXPECT_EQ(failureText(), "服务器忙");
  EXPECT_TRUE(detail->mScrollView()->viewWithTag(QDdetailVC::refreshHeaderTag));
}

// Four gates make the content tall enough to scroll. After scrolling to the bottom, a day move is
// expected to bring the offset back to its minimum.
TEST_F(QDdetailVCTest, ADayMoveShowsTheNewDaysCardsFromTheTop) {
  const kit::Value day = okReply({{"sign", kit::Value::array({gate("sign_in", "08:01"), gate("sign_in", "08:05"),
                                                              gate("sign_out", "17:02"), gate("sign_out", "17:30")})}});
  school->script("/sign/detail", day);
  school->script("/sign/detail", day);
  open("2016-03-10");
  const auto& scroll = detail->mScrollView();
  scroll->setContentOffset(scroll->maximumContentOffset());
  ASSERT_GT(scroll->contentOffset().y, 0);

  // The right arrow is taken to be the last subview of the date label's parent.
  ASSERT_TRUE(tester->tap(*detail->timelab()->superview()->subviews().back()));  // the right arrow
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(detail->mDate(), "2016-03-11");
  EXPECT_EQ(scroll->contentOffset().y, scroll->minimumContentOffset().y);
}

TEST_F(QDdetailVCTest, AGatePhotoOpensTheBrowserAtThatPhoto) {
  school->script(
      "/sign/detail",
      okReply({{"sign", kit::Value::array({gate("sign_in", "08:01", "g/1.jpg"), gate("sign_in", "08:05", "g/2.jpg"),
                                           gate("sign_out", "17:02", "g/3.jpg")})}}));
  open("2016-03-10");
  // Photo views are tagged from firstPhotoTag in gate order, so +1 is the second of three.
  const auto second = detail->mScrollView()->viewWithTag(QDdetailVC::firstPhotoTag + 1);
  ASSERT_TRUE(second);
  ASSERT_TRUE(tester->tap(*second));
  advance(kit::ViewController::transitionDuration);
  const auto browser = std::dynamic_pointer_cast<kit::PhotoBrowser>(navigation->presentedViewController());
  ASSERT_TRUE(browser);
  EXPECT_EQ(browser->photoCount(), 3u);
  EXPECT_EQ(browser->currentIndex(), 1u);
}

}  // namespace
