/*
 * Tests the entry form for new growth records and the GrowEntry checks it runs before sending.
 * GrowEntry is tested directly: check takes the photo count and returns either success or an error
 * whose description is one of the form's messages. The GrowSendVC tests put in a HeldObjectStore
 * whose puts are recorded and finish only when the test calls finish(index, ok), so uploads can
 * end in any order; every record sent with GrowAddNotification is kept in added. A submit checks
 * the entry, stores each photo or the video and its still, and posts /Grow/addGrow only after
 * every put of that round has succeeded. A failed round raises one alert, and the next submit puts
 * everything again under new keys.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feeds/FeedsNotifications.h"
#include "feeds/PhotoShowVC.h"
#include "feeds/grow/GrowEntry.h"
#include "feeds/grow/GrowModel.h"
#include "feeds/grow/GrowMorePanel.h"
#include "feeds/grow/GrowSendVC.h"
#include "kit/data/Row.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Bundle.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/MultiPhotoPickerController.h"
#include "kit/ui/TextField.h"
#include "kit/ui/photos/MediaAccess.h"
#include "tests/feeds/SignedInFeedTest.h"
#include "tests/support/HeldObjectStore.h"
#include "widgets/XMTextView.h"

namespace {

// Repeats piece the given number of times; repeated("长", 201) is 201 characters.
std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

TEST(GrowEntryTest, ChecksRunInTheFormsOrderAndStopAtTheFirstFailure) {
  struct Case {
    std::string content;
    std::size_t photos;
    std::string height;
    std::string weight;
    std::optional<std::string> problem;
  };
  const std::string none;
  // The limit is 200 with an emoji counted as two, so 100 emoji pass and one more character fails.
  // Length is checked before anything else, so too-long text fails even with photos, and empty
  // text fails only without photos.
  const std::vector<Case> cases{
      {repeated("长", 200), 0, "", "", std::nullopt},
      {repeated("长", 201), 0, "", "", GrowEntry::tooLongMessage},
      {repeated("长", 201), 3, "", "", GrowEntry::tooLongMessage},
      {repeated("🎨", 100), 0, "", "", std::nullopt},
      {repeated("🎨", 100) + "长", 0, "", "", GrowEntry::tooLongMessage},
      {GrowEntry::trimmed(repeated("长", 200) + " \t"), 0, "", "", std::nullopt},
      {GrowEntry::trimmed(" \n "), 0, "", "", GrowEntry::emptyMessage},
      {GrowEntry::trimmed("   "), 1, "", "", std::nullopt},
      {"记录", 0, "50", "5", std::nullopt},
      {"记录", 0, "190", "90", std::nullopt},
      {"记录", 0, "  ", " ", std::nullopt},
      {"记录", 0, "49.9", "", GrowEntry::badHeightMessage},
      {"记录", 0, "191", "", GrowEntry::badHeightMessage},
      {"记录", 0, "1米", "", GrowEntry::badHeightMessage},
      {"记录", 0, "1e999", "", GrowEntry::badHeightMessage},
      {"记录", 0, "191", "91", GrowEntry::badHeightMessage},
      {"记录", 0, "100", "4.9", GrowEntry::badWeightMessage},
      {"记录", 0, "100", "90.1", GrowEntry::badWeightMessage},
  };
  for (const auto& each : cases) {
    const GrowEntry entry{each.content, each.height, each.weight};
    const auto checked = entry.check(each.photos);
    // Success maps to nullopt, so one comparison covers both outcomes.
    EXPECT_EQ(checked ? std::nullopt : std::optional(checked.error().description), each.problem)
        << each.content << " " << each.height << " " << each.weight;
  }
  // The spaces and tab around the text go while the trailing newline stays.
  EXPECT_EQ(GrowEntry::trimmed(" \t第一行\n第二行\n \t"), "第一行\n第二行\n");
}

class GrowSendVCTest : public SignedInFeedTest {
 protected:
  void SetUp() override {
    SignedInFeedTest::SetUp();
    objectStore = std::make_shared<test_support::HeldObjectStore>();
    // The held store replaces the context's object store, so no upload finishes until the test
    // says so.
    fakeContext->context().objectStore = objectStore;
    kit::NotificationCenter::defaultCenter().addObserver(
        this, GrowAddNotification, [this](const std::shared_ptr<kit::Row>& record) { added.push_back(record); });
    // The navigation is shown once here, so open only pushes the form.
    showNavigation();
  }
  void releaseScreen() override {
    kit::NotificationCenter::defaultCenter().removeObserver(this);
    form.reset();
  }

  // Flag 1 with a video and a still path makes a video entry, as the video tests use.
  void open(int flag = 0, const std::string& video = {}, const std::string& still = {}) {
    form = std::make_shared<GrowSendVC>();
    form->setFlag(flag);
    form->setVideoPath(video);
    form->setImgPath(still);
    push(form);
  }
  void write(const std::string& text) {
    form->txContent()->setText(text);
    // Calls the change handler after setting the text, and the counter tests read its result.
    form->textViewDidChange(*form->txContent());
  }
  // Adds count copies of one bundled image.
  void addPhotos(std::size_t count) { form->addPhotos(GrowSendVC::Photos(count, kit::Image::named("g_img_add"))); }
  bool waitForPuts(std::size_t count) {
    // Counts puts across all rounds, so a second round waits for a higher total.
    return waitFor([&] { return objectStore->puts.size() >= count; });
  }
  // The reply's data_s carries the id that the tests later find in added.
  void answerAddGrow(std::int64_t id) {
    school->script("/Grow/addGrow",
                   {{"state", 200},
                    {"msg", "发布成功"},
                    {"data_s", {{"id", id}, {"add_time", "2026-12-14 08:30:00"}, {"content", "记录"}}}});
  }
  // Settles the hop to the main run loop, then the reply of a post it may have started.
  void settleUploads() {
    tester->settle();
    ASSERT_TRUE(waitForReplies());
    tester->settle();
  }

  std::shared_ptr<test_support::HeldObjectStore> objectStore;
  std::shared_ptr<GrowSendVC> form;
  std::vector<std::shared_ptr<kit::Row>> added;
};

TEST_F(GrowSendVCTest, TheCounterTurnsRedPastTwoHundredAndABadEntryUploadsNothing) {
  open();
  write(repeated("字", 200));
  // At 200 the counter stays grey; at 201 it turns red and goes on counting.
  EXPECT_EQ(form->counter()->text(), "200/200");
  EXPECT_EQ(form->counter()->textColor(), kit::Color::lightGrayColor());
  write(repeated("字", 201));
  EXPECT_EQ(form->counter()->text(), "201/200");
  EXPECT_EQ(form->counter()->textColor(), kit::Color::redColor());
  addPhotos(2);
  // Too-long text shows the toast and starts no upload, even with photos waiting.
  form->clickSubmit();
  EXPECT_EQ(toastText(), GrowEntry::tooLongMessage);
  tester->settle();
  EXPECT_TRUE(objectStore->puts.empty());
  EXPECT_EQ(requestCount("/Grow/addGrow"), 0u);
}

TEST_F(GrowSendVCTest, TheCounterCountsAnEmojiAsTwo) {
  open();
  const struct {
    std::string text;
    const char* shown;
  } cases[] = {
      {"乐乐今天画画了🎨 很开心", "13/200"},
      {repeated("🎨", 100), "200/200"},
      {repeated("🎨", 100) + "好", "201/200"},
  };
  for (const auto& each : cases) {
    write(each.text);
    EXPECT_EQ(form->counter()->text(), each.shown);
  }
}

TEST_F(GrowSendVCTest, AVideoEntryNeedsAText) {
  // The paths need not exist, because the empty text is refused first.
  open(1, "/nonexistent.mp4", "/nonexistent.jpg");
  form->clickSubmit();
  EXPECT_EQ(toastText(), GrowEntry::emptyMessage);
}

TEST_F(GrowSendVCTest, ATextOnlyEntryPostsAtOnceWithoutAListAndShowsOnTopOfTheFeed) {
  answerAddGrow(41);
  open();
  // Spaces around the text are trimmed before sending; the empty weight is left out of the form
  // and, with no media, so is reslist.
  write("  今天学会了系鞋带 \t");
  form->morePanel()->tfheight()->setText("102.5");
  form->clickSubmit();
  settleUploads();
  const auto requests = school->requests("/Grow/addGrow");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].form.at("content"), "今天学会了系鞋带");
  EXPECT_EQ(requests[0].form.at("height"), "102.5");
  EXPECT_EQ(requests[0].form.count("weight"), 0u);
  EXPECT_EQ(requests[0].form.count("reslist"), 0u);
  // res_type 0 and sync_class 0 mean no media and no class sync.
  EXPECT_EQ(requests[0].form.at("res_type"), "0");
  EXPECT_EQ(requests[0].form.at("sync_class"), "0");
  EXPECT_TRUE(objectStore->puts.empty());
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0]->integer("id"), 41);
  EXPECT_EQ(toastText(), GrowSendVC::publishedMessage);
  // After the post the form pops back to the root screen.
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(GrowSendVCTest, AFailedRoundAlertsOnceAndOnlyTheNextRoundsKeysArePostedOnce) {
  answerAddGrow(42);
  open();
  addPhotos(3);
  form->clickSubmit();
  ASSERT_TRUE(waitForPuts(3));
  EXPECT_TRUE(isHudShowing());
  form->clickSubmit();  // a second "发送" while the first uploads starts nothing
  tester->settle();
  EXPECT_EQ(objectStore->puts.size(), 3u);

  objectStore->finish(2, true);  // out of order
  objectStore->finish(0, false);
  objectStore->finish(1, false);
  tester->settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), GrowSendVC::uploadFailedMessage);
  alert()->dismissWithClickedButtonIndex(0, false);
  tester->settle();
  EXPECT_FALSE(alert());  // one alert for the round, not one per failed upload
  EXPECT_FALSE(isHudShowing());

  form->clickSubmit();  // every photo again, under new keys
  ASSERT_TRUE(waitForPuts(6));
  // This round's puts are 3 to 5, and the post waits until all three have succeeded, whatever
  // their order.
  objectStore->finish(5, true);
  objectStore->finish(3, true);
  tester->settle();
  EXPECT_EQ(requestCount("/Grow/addGrow"), 0u);
  objectStore->finish(4, true);
  settleUploads();

  const auto requests = school->requests("/Grow/addGrow");
  ASSERT_EQ(requests.size(), 1u);
  // The photos are cut side by side, so their puts start in any order; the list keeps photo order.
  const kit::Value reslist = kit::Value::parse(requests[0].form.at("reslist"));
  ASSERT_EQ(reslist.size(), 3u);
  for (std::size_t photo = 0; photo < 3; ++photo) {
    const std::string key = reslist[photo].get<std::string>();
    // Each key sits under grow-up/, ends with i plus the photo's index, and must be among this
    // round's puts, not the failed round's.
    EXPECT_TRUE(key.starts_with("grow-up/") && key.ends_with("i" + std::to_string(photo) + ".jpg")) << key;
    const auto put = std::find_if(objectStore->puts.begin() + 3, objectStore->puts.end(),
                                  [&](const auto& each) { return each.key == key; });
    ASSERT_NE(put, objectStore->puts.end()) << key << " was never stored in this round";
    EXPECT_GT(put->size, 0u);
    // Each stored photo is non-empty and at most 500 KB.
    EXPECT_LE(put->size, 500u * 1024);
  }
  EXPECT_EQ(added.size(), 1u);
}

TEST_F(GrowSendVCTest, ARefusedPostKeepsTheFormForAnotherTry) {
  // The first post is refused and the second is accepted as record 43.
  school->script("/Grow/addGrow", {{"state", 400}, {"msg", "内容不合适"}});
  answerAddGrow(43);
  open();
  write("第一次");
  addPhotos(1);
  form->clickSubmit();
  ASSERT_TRUE(waitForPuts(1));
  objectStore->finish(0, true);
  settleUploads();
  EXPECT_EQ(toastText(), "内容不合适");
  EXPECT_EQ(navigation->topViewController(), form);
  // The refusal leaves the photo and the text in place.
  EXPECT_EQ(form->piclist().size(), 1u);
  EXPECT_EQ(form->txContent()->text(), "第一次");
  EXPECT_TRUE(added.empty());

  form->clickSubmit();
  // The retry stores the photo again as put 1 before posting.
  ASSERT_TRUE(waitForPuts(2));
  objectStore->finish(1, true);
  settleUploads();
  EXPECT_EQ(requestCount("/Grow/addGrow"), 2u);
  EXPECT_EQ(added.size(), 1u);
}

TEST_F(GrowSendVCTest, AVideoIsPostedOnlyOnceItsVideoAndItsStillAreStored) {
  const auto video = kit::AppPaths::caches() / "clip.mp4";
  const auto still = kit::AppPaths::caches() / "clip.jpg";
  ASSERT_TRUE(kit::writeFileAtomically(video, std::string_view("video bytes")).ok());
  ASSERT_TRUE(kit::writeFileAtomically(still, std::string_view("still bytes")).ok());
  answerAddGrow(44);
  open(1, video.string(), still.string());
  write("会骑车了");
  form->clickImage();  // a video entry takes no photos
  tester->settle();
  EXPECT_FALSE(alert());

  form->clickSubmit();
  ASSERT_TRUE(waitForPuts(2));
  // The video and still puts start in either order, so their suffix tells them apart.
  const auto videoPut = objectStore->puts[0].key.ends_with(".mp4") ? 0u : 1u;
  const auto stillPut = 1u - videoPut;
  const std::string videoKey = objectStore->puts[videoPut].key;
  ASSERT_TRUE(videoKey.starts_with("grow-up/") && videoKey.ends_with("i0.mp4")) << videoKey;
  // The still's key is the video's key with .mp4 replaced by .jpg.
  EXPECT_EQ(objectStore->puts[stillPut].key, videoKey.substr(0, videoKey.size() - 4) + ".jpg");

  objectStore->finish(videoPut, false);  // the first round fails on the video, with its description
  objectStore->finish(stillPut, true);
  tester->settle();
  ASSERT_TRUE(alert());
  // The alert shows the failed put's own description.
  EXPECT_EQ(alert()->message(), "offline");
  alert()->dismissWithClickedButtonIndex(0, false);

  form->clickSubmit();
  ASSERT_TRUE(waitForPuts(4));
  const auto secondVideo = objectStore->puts[2].key.ends_with(".mp4") ? 2u : 3u;
  objectStore->finish(secondVideo, true);
  settleUploads();
  EXPECT_EQ(requestCount("/Grow/addGrow"), 0u);  // the still is not stored yet
  // 5 - secondVideo picks the other of puts 2 and 3.
  objectStore->finish(5u - secondVideo, true);
  settleUploads();
  const auto requests = school->requests("/Grow/addGrow");
  ASSERT_EQ(requests.size(), 1u);
  // reslist holds only the video's key, and res_type 1 marks a video.
  EXPECT_EQ(requests[0].form.at("reslist"), kit::Value({objectStore->puts[secondVideo].key}).dump());
  EXPECT_EQ(requests[0].form.at("res_type"), "1");
  advance(kit::ViewController::transitionDuration);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(GrowSendVCTest, NinePhotosKeepTheAddTileWhichThenRefusesAndFiveLeaveRoomForFour) {
  open();
  addPhotos(5);
  form->clickImage();
  tester->settle();
  ASSERT_TRUE(tester->tapText("从相册选择"));
  advance(1);
  const auto picker = std::dynamic_pointer_cast<kit::MultiPhotoPickerController>(form->presentedViewController());
  ASSERT_TRUE(picker);
  // Five photos leave room for four more.
  EXPECT_EQ(picker->maximumNumberOfSelection(), 4);
  ASSERT_TRUE(tester->tapText("取消"));
  advance(1);

  addPhotos(4);
  EXPECT_EQ(form->piclist().size(), 9u);
  const double side = (kit::Device::screenWidth() - 45) / 4;
  // Tiles are (width - 45) / 4 wide with 5-point gaps, four to a row; nine photos plus the add
  // tile make ten, so the add tile is second in the third row at x = 15 + side + 5, y = 2 * (side
  // + 5).
  EXPECT_EQ(form->addTile()->frame(), (kit::Rect{15 + side + 5, 2 * (side + 5), side, side}));
  EXPECT_EQ(form->photoGrid()->frame().size.height, 3 * (side + 5) + 10);
  // The more panel starts right under the grid.
  EXPECT_EQ(form->morePanel()->frame().minY(), form->photoGrid()->frame().maxY());
  form->clickImage();
  tester->settle();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), GrowSendVC::tooManyPhotosMessage);
}

TEST_F(GrowSendVCTest, ADeniedLibraryShowsWhyAndOpensNothing) {
  // Access is denied before opening and reset after the advance, so other tests see the default
  // status.
  kit::MediaAccess::setStatus(kit::MediaKind::photoLibrary, kit::AuthorizationStatus::denied);
  open();
  form->clickImage();
  tester->settle();
  ASSERT_TRUE(tester->tapText("从相册选择"));
  advance(1);
  kit::MediaAccess::reset();
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->message(), GrowSendVC::libraryDeniedMessage);
  EXPECT_FALSE(form->presentedViewController());
}

TEST_F(GrowSendVCTest, OnlyThePagerOpenedHereHandsBackTheList) {
  open();
  addPhotos(3);
  form->clickPhotoList(1);
  advance(kit::ViewController::transitionDuration);
  const auto pager = std::dynamic_pointer_cast<PhotoShowVC>(navigation->topViewController());
  ASSERT_TRUE(pager);
  EXPECT_EQ(pager->ids(), 1u);

  auto other = std::make_shared<PhotoShowVC>();
  // A pager made elsewhere posting the notification must not change this form's list.
  kit::NotificationCenter::defaultCenter().post(ShowTuImageNotification, other);
  EXPECT_EQ(form->piclist().size(), 3u);

  // Deleting in the form's own pager and popping back hands back a list one photo shorter.
  pager->deleteShownPhoto();
  navigation->popViewController(false);
  tester->settle();
  EXPECT_EQ(form->piclist().size(), 2u);
}

TEST_F(GrowSendVCTest, TheMorePanelOpensAndTheClassOptionNeedsTheServersConsent) {
  // The first sync request is refused and the second accepted.
  school->script("/grow/toSync", {{"state", 400}, {"msg", "孩子还没有班级，不能同步到班级圈"}});
  school->script("/grow/toSync", {{"state", 200}, {"msg", ""}});
  answerAddGrow(45);
  open();
  const double lowerTop = form->morePanel()->frame().minY();
  // With the panel closed the content height is the panel's top plus 50; open, it is the panel's
  // bottom plus 20.
  EXPECT_EQ(form->scrollView()->contentSize().height, lowerTop + 50);
  form->clickMore();
  EXPECT_TRUE(form->morePanel()->isOpen());
  EXPECT_EQ(form->scrollView()->contentSize().height, form->morePanel()->frame().maxY() + 20);

  form->clickTongBu();
  ASSERT_TRUE(waitForReplies());
  EXPECT_FALSE(form->isSynced());
  EXPECT_EQ(toastText(), "孩子还没有班级，不能同步到班级圈");
  form->clickTongBu();
  ASSERT_TRUE(waitForReplies());
  EXPECT_TRUE(form->isSynced());

  form->morePanel()->tfweight()->setText("18");
  form->clickMore();  // a closed panel still sends what it holds
  write("同步一次");
  form->clickSubmit();
  settleUploads();
  const auto requests = school->requests("/Grow/addGrow");
  ASSERT_EQ(requests.size(), 1u);
  // The sync flag and the weight from the closed panel are both sent.
  EXPECT_EQ(requests[0].form.at("sync_class"), "1");
  EXPECT_EQ(requests[0].form.at("weight"), "18");
}

TEST_F(GrowSendVCTest, TwoPhotosAndTheOpenPanelAsAPicture) {
  open();
  write("今天在幼儿园种了向日葵");
  const auto photos = kit::Bundle::resourcePath() / "demo" / "photos";
  form->addPhotos({kit::Image::fromFile((photos / "IMG_0001.PNG").string()),
                   kit::Image::fromFile((photos / "IMG_0002.PNG").string())});
  form->clickMore();
  form->morePanel()->tfheight()->setText("105");
  tester->settle();
  // Passes when writeScreenshotNamed returns a non-empty result.
  EXPECT_FALSE(tester->writeScreenshotNamed("GrowSendVC").empty());
}

}  // namespace
