/*
 * Tests the growth album screen: how one album row lays out its date labels and height, which
 * records the screen lists when it opens, how it pages through the service, what a refusal clears,
 * and that tapping a row opens that record's detail by id. Small helpers build records as
 * kit::Value objects. A test either saves them into the cache through GrowModel::saveGrowData or
 * scripts them as replies on the fake school service before the screen opens. Each test then opens
 * the screen in a navigation controller with open, waits for the scripted replies and compares
 * shownIds and label texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "feeds/grow/GrowAlbumCell.h"
#include "feeds/grow/GrowAlbumVC.h"
#include "feeds/grow/GrowDetailVC.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Image.h"
#include "kit/testing/UiTester.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/TableView.h"
#include "services/ImageLoader.h"
#include "tests/feeds/SignedInFeedTest.h"

namespace {

// Builds a piclist of count photo entries (type 0) with distinct keys p0.jpg, p1.jpg and so on; a
// count of zero gives an empty array.
kit::Value photos(int count) {
  kit::Value list = kit::Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"type", 0}, {"res", "grow-up/p" + std::to_string(i) + ".jpg"}});
  return list;
}

// One album record in the shape the service returns, always owned by account "7" and with a fixed
// nested user; callers choose the id, timestamp, text and media.
kit::Value albumRecord(std::int64_t id, const std::string& time, const std::string& content, kit::Value piclist) {
  return {{"id", id},           {"add_time", time},   {"account_id", "7"},
          {"content", content}, {"piclist", piclist}, {"user", {{"nickname", "小明妈妈"}}}};
}

// Wraps records in a successful reply (state 200) with the given total and a kid object, whose
// name the tests later read from kidname; the records are moved out of the by-value vector.
kit::Value albumPage(std::vector<kit::Value> records, int total) {
  kit::Value data = kit::Value::array();
  for (auto& record : records) data.push_back(std::move(record));
  return {{"state", 200}, {"data", data}, {"total", total}, {"kid", {{"name", "小明"}, {"sex", "1"}}}};
}

// Shows every picture as a swatch of a colour its address picks, so a screenshot shows where the
// photos and stills lie.
class SwatchImageLoader : public services::ImageLoader {
 public:
  // Reports an empty disk cache and finishes clearing at once, so nothing waits on storage.
  std::uintmax_t diskCacheSize() override { return 0; }
  void clearDiskCache(std::function<void()> completion) override { completion(); }
  void clearMemoryCache() override {}

 protected:
  void load(services::ImageLoadTarget target, const std::string& url, std::shared_ptr<kit::Image>,
            Completion) override {
    // Hashing the url picks one of four swatches, so the same address gets the same colour within
    // a run and a screenshot tells tiles apart; the swatch is only shown while the target's view
    // is still alive.
    static constexpr kit::Color swatches[] = {kit::Color::rgb(246, 196, 120), kit::Color::rgb(150, 200, 240),
                                              kit::Color::rgb(170, 214, 140), kit::Color::rgb(236, 160, 170)};
    const auto& color = swatches[std::hash<std::string>{}(url) % std::size(swatches)];
    if (const auto view = target.view.lock()) target.show(*view, kit::Image::filled(color, {100, 100}));
  }
};

// Collects the text of every Label under root in findViews order; the row test relies on the day
// label coming first and the month-and-time label second.
std::vector<std::string> labelTexts(kit::View& root) {
  std::vector<std::string> texts;
  for (const auto& label : kit::findViews<kit::Label>(root)) texts.push_back(label->text());
  return texts;
}

// Reads the integer id of each row the album currently holds, in list order.
std::vector<std::int64_t> shownIds(const GrowAlbumVC& album) {
  std::vector<std::int64_t> ids;
  for (const auto& row : album.datalist()) ids.push_back(row->integer("id"));
  return ids;
}

class GrowAlbumVCTest : public SignedInFeedTest {
 protected:
  // Drops the test's own reference to the album when the fixture releases its screen.
  void releaseScreen() override { album.reset(); }

  // An empty account id is the default; setIds is called before push, and the tests check that the
  // first request carries this id.
  void open(const std::string& accountId = {}) {
    showNavigation();
    album = std::make_shared<GrowAlbumVC>();
    album->setIds(accountId);
    push(album);
  }

  std::shared_ptr<GrowAlbumVC> album;
};

TEST_F(GrowAlbumVCTest, RowsShowTheDayTheMonthAndTimeAndAreAsHighAsTheirMedia) {
  const double width = kit::Device::screenWidth();
  // Three photo tiles share the screen width less 63 points; at 375 wide each tile is (375 - 63) /
  // 3 = 104.
  const double tile = (width - 63) / 3;
  struct Case {
    const char* name;
    kit::Value piclist;
    double mediaHeight;
  };
  // No media adds 0; each row of up to three photos adds tile + 5, so seven photos take three
  // rows; a video takes half the width; any media adds 6 more.
  const std::vector<Case> cases = {
      {"text only", kit::Value::array(), 0},
      {"one photo", photos(1), tile + 5 + 6},
      {"seven photos in three rows", photos(7), 3 * (tile + 5) + 6},
      {"a video", kit::Value::array({{{"type", 1}, {"res", "grow-up/v.mp4"}}}), width / 2 + 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The record goes through saveGrowData as cached rows do, and the cell is sized by the static
    // layout for the given width.
    const auto record = GrowModel::saveGrowData(albumRecord(1, "2016-05-09 08:30:00", "", c.piclist), false);
    const auto row = std::make_shared<GrowAlbumCell>();
    row->show(*record, GrowAlbumCell::layout(*record, width), {}, {});
    const auto texts = labelTexts(*row);
    ASSERT_GE(texts.size(), 2u);
    // From "2016-05-09 08:30:00" the day "09" gets one label and the month with the time gets the
    // next.
    EXPECT_EQ(texts[0], "09");
    EXPECT_EQ(texts[1], "05月 08:30");
    // The height is 38 + 10 + the media height; for one photo at 375 wide that is 48 + 104 + 5 + 6
    // = 163.
    EXPECT_DOUBLE_EQ(row->frame().size.height, 38 + 10 + c.mediaHeight);
  }
}

TEST_F(GrowAlbumVCTest, OpenedWithoutAnAccountItLetsTheServiceChooseAndPagesByNumber) {
  // A record cached before opening; open() passes no account, so this record must not appear.
  GrowModel::saveGrowData(albumRecord(5, "2026-12-01 08:00:00", "缓存的", photos(1)), false);
  // Three replies scripted on the same path answer successive requests in turn, one page each.
  school->script("/Grow/album", albumPage({albumRecord(30, "2026-12-09 08:00:00", "第一页", photos(3))}, 3));
  school->script("/Grow/album", albumPage({albumRecord(20, "2026-12-05 08:00:00", "第二页", photos(1))}, 3));
  school->script("/Grow/album", albumPage({albumRecord(10, "2026-12-02 08:00:00", "第三页", photos(1))}, 3));
  open();
  // Another account's cached records never show; the first page may already have arrived under push's animation.
  const auto opened = shownIds(*album);
  EXPECT_TRUE(opened.empty() || opened == std::vector<std::int64_t>{30});
  ASSERT_TRUE(waitForReplies());
  const auto first = school->requests("/Grow/album").front();
  // An empty account_id and page 1 show that the first request leaves choosing the child to the
  // service.
  EXPECT_EQ(first.form.at("account_id"), "");
  EXPECT_EQ(first.form.at("page"), "1");
  EXPECT_EQ(shownIds(*album), (std::vector<std::int64_t>{30}));
  EXPECT_EQ(album->kidname()->text(), "小明");

  // Each footer refresh asks for the next page and appends its rows, so after two calls the last
  // request carries page 3 and the list reads 30, 20, 10.
  album->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  album->toFooterRereshing();
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests("/Grow/album").back().form.at("page"), "3");
  EXPECT_EQ(shownIds(*album), (std::vector<std::int64_t>{30, 20, 10}));
}

TEST_F(GrowAlbumVCTest, AnotherAccountsCachedAlbumShowsUntilARefusalEmptiesOnlyTheHeader) {
  // With account "7" the cached record with a photo (5) shows at once, while the text-only record
  // (6) does not.
  GrowModel::saveGrowData(albumRecord(5, "2026-12-01 08:00:00", "有照片", photos(1)), false);
  GrowModel::saveGrowData(albumRecord(6, "2026-12-02 08:00:00", "没有照片", kit::Value::array()), false);
  // A refusal: it should clear the kid name and show its message, but leave the cached row listed.
  school->script("/Grow/album", kit::Value{{"state", 404}, {"msg", "暂无孩子信息"}});
  open("7");
  EXPECT_EQ(shownIds(*album), (std::vector<std::int64_t>{5}));
  ASSERT_TRUE(waitForReplies());
  EXPECT_EQ(school->requests("/Grow/album").back().form.at("account_id"), "7");
  EXPECT_EQ(shownIds(*album), (std::vector<std::int64_t>{5}));
  EXPECT_EQ(album->kidname()->text(), "");
  EXPECT_TRUE(tester->viewWithText("暂无孩子信息"));
}

TEST_F(GrowAlbumVCTest, ARowOpensItsRecordsDetailById) {
  school->script(
      "/Grow/album",
      albumPage({albumRecord(30, "2026-12-09 08:00:00", "周末去公园看了银杏叶，捡了好多回家做书签。", photos(7)),
                 albumRecord(20, "2026-12-05 18:20:00", "第一次自己骑车",
                             kit::Value::array({{{"type", 1}, {"res", "grow-up/v.mp4"}}}))},
                1));
  // The detail request is scripted to be refused; this test only checks how the detail was opened.
  school->script("/grow/detail", kit::Value{{"state", 404}, {"msg", "该成长记录已被删除"}});
  // Swatch images replace real loading, so the screenshot shows where photo tiles and the video
  // still sit.
  fakeContext->context().imageLoader = std::make_shared<SwatchImageLoader>();
  open();
  ASSERT_TRUE(waitForReplies());
  tester->settle();
  tester->writeScreenshotNamed("grow-album");

  // Selecting row 0 opens record 30's detail by its id, flagged fromElsewhere, rather than handing
  // over the row.
  album->didSelectRowAtIndexPath(*album->mTableView(), {0, 0});
  advance(kit::ViewController::transitionDuration);
  const auto detail = std::dynamic_pointer_cast<GrowDetailVC>(navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->grow_id(), "30");
  EXPECT_EQ(detail->flag(), GrowDetailVC::fromElsewhere);
  // Lets the detail's scripted refusal be answered before the test ends.
  ASSERT_TRUE(waitForReplies());
}

}  // namespace
