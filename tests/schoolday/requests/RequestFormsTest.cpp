/*
 * Screen tests for the leave form (QDleaveVC) and the pickup form (QDInsteadVC), driven the way a
 * person would: typing into fields, picking days on the date panel and tapping the submit button.
 * Each test signs in, and open() puts a blank root controller under a navigation controller before
 * pushing the form, so the stack holds two controllers while the form is shown and one after it
 * goes back. The validation tests open a fresh form for each case, tap submit and compare the
 * toast. They check the request count only after the loop, so one zero proves that no rejected
 * case sent anything. The success tests script the server's reply first and then read back the
 * fields that were sent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "kit/foundation/RunLoop.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "schoolday/requests/QDInsteadVC.h"
#include "schoolday/requests/QDleaveVC.h"
#include "tests/support/ScreenTest.h"
#include "widgets/DatePickerView.h"
#include "widgets/XMTextView.h"

namespace {

// The reply scripted as the server's success for both submit paths: state 200 with an empty data
// object.
const kit::Value kAccepted = {{"state", 200}, {"msg", "成功"}, {"data", kit::Value::object()}};

// Concatenates `times` copies of the text, so a count of zero or less gives an empty string; for
// example, repeated("假", 201) is one character past the form's 200 limit.
std::string repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class RequestFormsTest : public test_support::ScreenTest {
 protected:
  RequestFormsTest() : ScreenTest("schoolday-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signIn();
  }
  // Dropping the navigation controller releases the pushed form and its views between tests.
  void tearDownScreens() override { navigation.reset(); }

  // The placeholder root makes the form the second controller, which the stack-size checks rely
  // on; waiting out the push animation lets the form lay out before anything is typed.
  void open(const std::shared_ptr<kit::ViewController>& form) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    navigation->pushViewController(form, true);
    advance(kit::ViewController::transitionDuration);
  }

  // Focus comes first because tester->type sends text to the first responder; settling lets the
  // counter and other observers catch up. Empty text types nothing and leaves the field as it was.
  void typeInto(kit::View& input, const std::string& text) {
    input.becomeFirstResponder();
    tester->type(text);
    tester->settle();
  }

  // Today plus `offset` days on the main run loop's clock, in the yyyy-MM-dd form the panel and
  // the sent form use: day(0) is today and day(1) is tomorrow.
  std::string day(int offset) const {
    return kit::DateFormatter("yyyy-MM-dd")
        .stringFromDate(kit::Calendar().addingDays(kit::RunLoop::main().now(), offset));
  }

  // Chooses a day as a person does: the field's panel, the wheel, "确定".
  void chooseDay(QDleaveVC& form, int tag, const std::string& text) {
    form.clickSelectTime(tag);
    tester->settle();
    const auto panel = tester->find<DatePickerView>();
    ASSERT_TRUE(panel);
    // The test stops here if the panel does not accept the day.
    ASSERT_TRUE(panel->presetDate(text));
    ASSERT_TRUE(tester->tapText("确定"));
    tester->settle();
  }

  // Reset in tearDownScreens.
  std::shared_ptr<kit::NavigationController> navigation;
};

TEST_F(RequestFormsTest, TheLeaveFormSaysWhatIsMissingInOrderAndSendsNothing) {
  struct Case {
    std::string name;
    std::string remark;
    int startOffset;  // days from today; none when below -100
    // Follows the same rule as startOffset.
    int endOffset;
    std::string toast;
  };
  // Each case passes every earlier check and breaks only one, so the toasts pin the order of
  // checks: remark, length, start, end, then ordering; "no start", for example, has a good remark,
  // so only the missing start can raise its toast.
  const std::vector<Case> cases = {
      {"no remark", "", 1, 2, "请输入备注"},
      {"spaces only", "   ", 1, 2, "请输入备注"},
      {"over the limit", repeated("假", 201), 1, 2, "备注内容超过限定字数"},
      {"no start", "生病", -1000, 2, "请选择开始时间"},
      {"no end", "生病", 1, -1000, "请选择结束时间"},
      {"end before start", "生病", 2, 1, "开始时间不能大于结束时间"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new form for each case, so a day chosen in one case cannot carry over.
    auto form = std::make_shared<QDleaveVC>();
    open(form);
    typeInto(*form->remark().tvContent(), c.remark);
    // The -1000 offsets fall below -100, so that field is left unpicked.
    if (c.startOffset > -100) chooseDay(*form, QDleaveVC::startTag, day(c.startOffset));
    if (c.endOffset > -100) chooseDay(*form, QDleaveVC::endTag, day(c.endOffset));
    // Clears any earlier toast, so toastText() reads only the one raised by this submit.
    dismissToast();
    ASSERT_TRUE(tester->tapText("提交"));
    tester->settle();
    EXPECT_EQ(toastText(), c.toast);
  }
  // Counted once after all six cases: zero means every rejection happened before any request.
  EXPECT_EQ(requestCount("/sign/addleave"), 0u);
}

TEST_F(RequestFormsTest, TheCounterTurnsRedPastTheLimit) {
  auto form = std::make_shared<QDleaveVC>();
  open(form);
  const auto& counter = form->remark().wordCount();
  // The counter reads characters typed over the 200 limit.
  EXPECT_EQ(counter->text(), "0/200");
  typeInto(*form->remark().tvContent(), repeated("假", 200));
  EXPECT_EQ(counter->text(), "200/200");
  // Exactly 200 characters keeps the normal colour, so the limit is inclusive.
  EXPECT_EQ(counter->textColor(), kit::Color::lightGrayColor());
  // Focus is still in the remark from typeInto, so this adds the 201st character.
  tester->type("!");
  tester->settle();
  EXPECT_EQ(counter->text(), "201/200");
  EXPECT_EQ(counter->textColor(), kit::Color::redColor());
}

// A remark past the limit shows in its box above the counter, its last line in sight.
TEST_F(RequestFormsTest, ALongRemarkStaysInItsBoxAndOffTheCounter) {
  const auto leave = std::make_shared<QDleaveVC>();
  const auto pickup = std::make_shared<QDInsteadVC>();
  // The forms are held as kit::ViewController, so each one is paired with a getter that reaches
  // remark() through its concrete type.
  const std::vector<std::pair<std::shared_ptr<kit::ViewController>, std::function<const RemarkInput&()>>> forms = {
      {leave, [&]() -> const RemarkInput& { return leave->remark(); }},
      {pickup, [&]() -> const RemarkInput& { return pickup->remark(); }},
  };
  for (const auto& [form, remarkOf] : forms) {
    open(form);
    SCOPED_TRACE(form->title());
    const RemarkInput& remark = remarkOf();
    const auto& text = remark.tvContent();
    // Fifty copies of four characters plus two marks gives 200 + 2 = 202, as the next assertion
    // checks.
    typeInto(*text, repeated("请假备注", 50) + "！！");
    ASSERT_EQ(remark.wordCount()->text(), "202/200");

    EXPECT_FALSE(text->frame().intersects(remark.wordCount()->frame()));
    const auto& siblings = text->superview()->subviews();
    // The box is the ImageView sibling whose frame holds the text view's origin.
    const auto box = std::find_if(siblings.begin(), siblings.end(), [&](const auto& view) {
      return dynamic_cast<kit::ImageView*>(view.get()) && view->frame().contains(text->frame().origin);
    });
    ASSERT_NE(box, siblings.end());
    // An intersection equal to the text frame means the text view lies wholly inside the box.
    EXPECT_EQ((*box)->frame().intersection(text->frame()), text->frame());
    EXPECT_TRUE(text->clipsToBounds());
    // The content must overflow for the scroll position check below to mean anything.
    EXPECT_GT(text->contentSize().height, text->bounds().height());
    EXPECT_DOUBLE_EQ(text->contentOffset().y, text->maximumContentOffset().y) << "the line typed last is in sight";
    // Ends editing before the next form opens.
    text->resignFirstResponder();
  }
}

// Start and end on the same day pass, because the ordering check refuses only a start after the
// end; 200 characters sit exactly at the limit.
TEST_F(RequestFormsTest, ALeaveOfOneDaySendsTheFormAndGoesBack) {
  school->script("/sign/addleave", kAccepted);
  auto form = std::make_shared<QDleaveVC>();
  open(form);
  typeInto(*form->remark().tvContent(), repeated("假", 200));
  chooseDay(*form, QDleaveVC::startTag, day(1));
  chooseDay(*form, QDleaveVC::endTag, day(1));

  // The panel reopens on the chosen day and offers none before today.
  form->clickSelectTime(QDleaveVC::startTag);
  tester->settle();
  const auto panel = tester->find<DatePickerView>();
  ASSERT_TRUE(panel);
  EXPECT_EQ(kit::DateFormatter("yyyy-MM-dd").stringFromDate(panel->mDatePicker()->date()), day(1));
  ASSERT_TRUE(panel->mDatePicker()->minimumDate());
  EXPECT_EQ(kit::DateFormatter("yyyy-MM-dd").stringFromDate(*panel->mDatePicker()->minimumDate()), day(0));
  // Cancelling leaves the chosen start day in place, as the later check of start_time shows.
  ASSERT_TRUE(tester->tapText("取消"));
  tester->settle();

  ASSERT_TRUE(tester->tapText("提交"));
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  ASSERT_EQ(requestCount("/sign/addleave"), 1u);
  const auto sent = school->requests("/sign/addleave")[0].form;
  EXPECT_EQ(sent.at("start_time"), day(1));
  EXPECT_EQ(sent.at("end_time"), day(1));
  EXPECT_EQ(sent.at("content"), repeated("假", 200));
  EXPECT_EQ(toastText(), "添加成功");
  // The success toast comes first, then the pop; a stack of one means the form left and only the
  // placeholder root remains.
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

// A state-400 reply shows its msg as the toast, while the form stays pushed and keeps the remark
// and start day.
TEST_F(RequestFormsTest, ARefusedLeaveKeepsTheForm) {
  school->script("/sign/addleave", kit::Value{{"state", 400}, {"msg", "开始时间不能早于今天"}});
  auto form = std::make_shared<QDleaveVC>();
  open(form);
  typeInto(*form->remark().tvContent(), "生病");
  chooseDay(*form, QDleaveVC::startTag, day(1));
  chooseDay(*form, QDleaveVC::endTag, day(2));
  ASSERT_TRUE(tester->tapText("提交"));
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  EXPECT_EQ(toastText(), "开始时间不能早于今天");
  EXPECT_EQ(navigation->viewControllers().size(), 2u);
  EXPECT_EQ(form->remark().text(), "生病");
  EXPECT_EQ(form->startlab()->text(), day(1));
}

// Blank entries made of spaces count as missing. A ten-digit phone is refused, while the
// eleven-digit number passes in every other case.
TEST_F(RequestFormsTest, ThePickupFormChecksTheNameAndPhone) {
  struct Case {
    std::string name;
    std::string remark;
    std::string person;
    std::string phone;
    std::string toast;
  };
  const std::vector<Case> cases = {
      {"no remark", " ", "刘奶奶", "13900001234", "请输入备注"},
      {"no person", "奶奶来接", "  ", "13900001234", "请输入代接人姓名"},
      {"no phone", "奶奶来接", "刘奶奶", "", "请输入手机号码"},
      {"ten digits", "奶奶来接", "刘奶奶", "1390000123", "请输入正确的手机号码"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = std::make_shared<QDInsteadVC>();
    open(form);
    typeInto(*form->remark().tvContent(), c.remark);
    typeInto(*form->tfName(), c.person);
    typeInto(*form->tftel(), c.phone);
    dismissToast();
    ASSERT_TRUE(tester->tapText("提交"));
    tester->settle();
    EXPECT_EQ(toastText(), c.toast);
  }
  EXPECT_EQ(requestCount("/sign/addInstead"), 0u);
}

// One tap sends need_confirm "1" and two taps send "0", so the box starts unchecked and each tap
// flips it.
TEST_F(RequestFormsTest, TheCheckButtonTogglesWhetherATeacherConfirms) {
  school->script("/sign/addInstead", kAccepted);
  for (const auto& [taps, expected] : std::vector<std::pair<int, std::string>>{{1, "1"}, {2, "0"}}) {
    SCOPED_TRACE(taps);
    auto form = std::make_shared<QDInsteadVC>();
    open(form);
    typeInto(*form->remark().tvContent(), "奶奶来接");
    typeInto(*form->tfName(), "刘奶奶");
    typeInto(*form->tftel(), "13900001234");
    for (int tap = 0; tap < taps; ++tap) {
      ASSERT_TRUE(tester->tapText("需要老师现场确认"));
      tester->settle();
    }
    ASSERT_TRUE(tester->tapText("提交"));
    ASSERT_TRUE(waitForReplies());
    tester->settle();
    // back() picks this iteration's request, since the first iteration's request stays recorded.
    EXPECT_EQ(school->requests("/sign/addInstead").back().form.at("need_confirm"), expected);
    EXPECT_EQ(toastText(), "报备成功");
  }
}

}  // namespace
