/*
 * Screen tests for CourseAddWorkVC, the form that answers a homework task with text and photos.
 * SetUp swaps in a HeldObjectStore, where each photo put waits until the test calls finish(index,
 * ok), so the tests choose the order and outcome of uploads. It also records every row posted on
 * homeWorkNotification. open() saves task 12 as row 3 and adds `photos` copies of one image, then
 * sets text with surrounding whitespace that the submit is expected to trim. A submit uploads the
 * photos, sends /Course/addwork with their keys, stores the returned answer in the task and posts
 * the row.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/context/AppContext.h"
#include "feeds/FeedsNotifications.h"
#include "feeds/PhotoShowVC.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ScrollView.h"
#include "schoolday/course/CourseAddWorkVC.h"
#include "schoolday/course/CourseWork.h"
#include "services/ObjectStore.h"
#include "tests/support/FakeContext.h"
#include "tests/support/HeldObjectStore.h"
#include "tests/support/ScreenTest.h"
#include "widgets/XMTextView.h"

namespace {

using test_support::HeldObjectStore;

class CourseAddWorkVCTest : public test_support::ScreenTest {
 protected:
  CourseAddWorkVCTest() : ScreenTest("addwork-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    objectStore = std::make_shared<HeldObjectStore>();
    // The store is swapped before any form opens, so every submit puts into the held store.
    fakeContext->context().objectStore = objectStore;
    // Registered under `this` and removed in tearDownScreens; answeredRows gets the row index
    // posted with each notification.
    kit::NotificationCenter::defaultCenter().addObserver(this, CourseAddWorkVC::homeWorkNotification,
                                                         [this](int row) { answeredRows.push_back(row); });
  }
  void tearDownScreens() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    navigation.reset();
    form.reset();
  }

  void open(int photos) {
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
    form = std::make_shared<CourseAddWorkVC>();
    // The task starts with an empty replay, so any answer found on it later came from the submit.
    form->setMdic(CourseWork::saveHomeWork({{"id", "12"}, {"content", "数一数椅子"}, {"replay", ""}}));
    form->setIndx(3);
    navigation->pushViewController(form, true);
    advance(kit::ViewController::transitionDuration);
    form->addPhotos(
        std::vector<std::shared_ptr<kit::Image>>(static_cast<std::size_t>(photos), kit::Image::named("g_img_add")));
    form->txContent()->setText(" 数了五把 \n");
  }

  // data_s carries the new answer, id 7, which the first test then finds stored in the task's
  // replay.
  void answerAddwork() {
    school->script("/Course/addwork", {{"state", 200},
                                       {"msg", "成功"},
                                       {"data", kit::Value::object()},
                                       {"data_s", {{"id", "7"}, {"hand_content", "数了五把"}}}});
  }

  std::shared_ptr<HeldObjectStore> objectStore;
  std::shared_ptr<kit::NavigationController> navigation;
  std::shared_ptr<CourseAddWorkVC> form;
  std::vector<int> answeredRows;
};

TEST_F(CourseAddWorkVCTest, AnAnswerWithoutPhotosSendsNoListAndIsStoredInTheTask) {
  answerAddwork();
  open(0);
  form->clickSubmit();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  const auto requests = school->requests("/Course/addwork");
  ASSERT_EQ(requests.size(), 1u);
  // With no photos the reslist key is left out entirely.
  EXPECT_EQ(requests[0].form.count("reslist"), 0u);
  EXPECT_EQ(requests[0].form.at("hand_content"), "数了五把");
  EXPECT_EQ(requests[0].form.at("homework_id"), "12");
  // Task 12 is the only cached work, so at(0) is the task that was answered.
  EXPECT_EQ(CourseWork::cachedWorks().at(0).replay().value("id", ""), "7");
  EXPECT_EQ(answeredRows, (std::vector<int>{3}));
}

TEST_F(CourseAddWorkVCTest, BlankTextSendsNothing) {
  open(1);
  form->txContent()->setText(" \n ");
  form->clickSubmit();
  EXPECT_EQ(toastText(), "请输入作业完成内容");
  // Blank text is refused before any upload starts.
  EXPECT_TRUE(objectStore->puts.empty());
}

TEST_F(CourseAddWorkVCTest, AFailedRoundAlertsOnceAndItsLateUploadsNeverCountTowardTheNext) {
  answerAddwork();
  open(3);
  form->clickSubmit();
  // The photos are cut to JPEG off the main thread, then put.
  ASSERT_TRUE(waitFor([&] { return objectStore->puts.size() == 3; }));
  // Put 1 is still pending when the alert shows, so one failure is enough to end the round.
  objectStore->finish(2, true);  // out of order
  objectStore->finish(0, false);
  tester->settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), "图片上传失败，请重新上传");
  alert()->dismissWithClickedButtonIndex(0, false);
  tester->settle();

  form->clickSubmit();  // a new submission uploads every photo again, under new keys
  ASSERT_TRUE(waitFor([&] { return objectStore->puts.size() == 6; }));
  objectStore->finish(3, true);
  objectStore->finish(4, true);
  objectStore->finish(1, true);  // the failed round's last upload, late
  tester->settle();
  // Puts 3 and 4 plus the late put 1 make three successes, but no request goes out, so only puts
  // of the current round count.
  EXPECT_EQ(school->requests("/Course/addwork").size(), 0u);
  objectStore->finish(5, true);
  tester->settle();  // the completion hops to the main run loop first
  ASSERT_TRUE(waitForReplies());
  tester->settle();

  const auto requests = school->requests("/Course/addwork");
  ASSERT_EQ(requests.size(), 1u);
  // Keys of puts 3 to 5, in the order the photos sit in the form.
  const kit::Value keys = {objectStore->puts[3].key, objectStore->puts[4].key, objectStore->puts[5].key};
  EXPECT_EQ(requests[0].form.at("reslist"), keys.dump());
  // The late success from the failed round raises no second alert, and the row is posted only
  // once.
  EXPECT_FALSE(alert());
  EXPECT_EQ(answeredRows, (std::vector<int>{3}));
}

TEST_F(CourseAddWorkVCTest, ThePagerReviewsThePhotosAndTheFormKeepsWhatIsLeft) {
  open(0);
  std::vector<std::shared_ptr<kit::Image>> photos;
  for (const char* name : {"IMG_0001.PNG", "IMG_0002.PNG", "IMG_0003.PNG"}) {
    photos.push_back(kit::Image::fromFile((kit::Bundle::resourcePath() / "demo" / "photos" / name).string()));
    ASSERT_TRUE(photos.back()) << name;
  }
  form->addPhotos(photos);
  // Photo tags are photoTagBase plus a zero-based index, so tag + 1 is the second photo and the
  // pager title reads 2/3.
  ASSERT_TRUE(tester->tap(*form->view()->viewWithTag(CourseAddWorkVC::photoTagBase + 1)));
  advance(kit::ViewController::transitionDuration);
  const auto pager = std::dynamic_pointer_cast<PhotoShowVC>(navigation->topViewController());
  ASSERT_TRUE(pager);
  EXPECT_EQ(pager->titlab()->text(), "2/3");
  EXPECT_FALSE(tester->writeScreenshotNamed("answer-photo-review").empty());

  // Another screen's pager leaving hands this form nothing.
  auto other = std::make_shared<PhotoShowVC>();
  kit::NotificationCenter::defaultCenter().post(ShowTuImageNotification, other);
  EXPECT_EQ(form->piclist().size(), 3u);

  // Deletes photo 2 and leaves; the form takes back the remaining two, so tag + 1 now holds the
  // old third photo and tag + 2 is gone.
  pager->deleteShownPhoto();
  pager->funBack();
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->topViewController(), form);
  EXPECT_EQ(form->piclist(), (std::vector<std::shared_ptr<kit::Image>>{photos[0], photos[2]}));
  EXPECT_TRUE(form->view()->viewWithTag(CourseAddWorkVC::photoTagBase + 1));
  EXPECT_FALSE(form->view()->viewWithTag(CourseAddWorkVC::photoTagBase + 2));
}

// keyboardLift(content, frameHeight): the expected lift is 0 up to 503, then rises one for one
// with content (504 gives 137 and 553 gives 186) until it stays at 236 from the frame height of
// 603 upward.
TEST(CourseAddWorkLiftTest, OnlyAFormReachingNearTheBottomSlidesByWhatTheKeyboardWouldCover) {
  const struct {
    double content;
    double lift;
  } cases[] = {{300, 0}, {503, 0}, {504, 137}, {553, 186}, {603, 236}, {900, 236}};
  for (const auto& each : cases) {
    EXPECT_DOUBLE_EQ(CourseAddWorkVC::keyboardLift(each.content, 603), each.lift) << each.content;
  }
}

TEST_F(CourseAddWorkVCTest, TypingSlidesATallFormUpAndReturnSlidesItBackWithoutANewLine) {
  // With no photos the form is short and does not move; nine photos make it tall enough for the
  // full lift of 236.
  for (const int photos : {0, 9}) {
    SCOPED_TRACE(photos);
    open(photos);
    // The form's first subview is expected to be its scroll view.
    const auto scroll = std::dynamic_pointer_cast<kit::ScrollView>(form->view()->subviews().front());
    ASSERT_TRUE(scroll);
    const double lift = CourseAddWorkVC::keyboardLift(scroll->contentSize().height, scroll->frame().height());
    EXPECT_EQ(lift, photos == 0 ? 0 : 236);

    ASSERT_TRUE(tester->tap(*form->txContent()));
    advance(CourseAddWorkVC::keyboardSlideDuration);
    ASSERT_TRUE(form->txContent()->isFirstResponder());
    EXPECT_DOUBLE_EQ(form->view()->transform().ty, -lift);

    // Return ends editing without adding a newline, so the text keeps its single trailing newline
    // and the view slides back to identity.
    tester->pressReturn();
    advance(CourseAddWorkVC::keyboardSlideDuration);
    EXPECT_FALSE(form->txContent()->isFirstResponder());
    EXPECT_EQ(form->txContent()->text(), " 数了五把 \n");
    EXPECT_TRUE(form->view()->transform().isIdentity());
  }
}

}  // namespace
