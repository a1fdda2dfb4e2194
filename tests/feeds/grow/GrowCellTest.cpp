/*
 * Tests GrowCell's layout on a 375-point-wide screen: the height and weight line, the photo grid,
 * video and other media, the praise and comment widget, the delete button, and that a cell holds
 * no strong reference to its screen. The fixture opens a store and signs in account "7". fill
 * saves a record through GrowModel::saveGrowData, loads it into the one shared cell and returns
 * the cell's height, so a test can refill the same cell and check what it resets. Expected heights
 * are sums of fixed offsets: the text starts at 38 (53 under the height-weight line), then 6
 * points, the media area, 6 more and 27 for the bottom row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowCellMedia.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Canvas.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/ViewController.h"
#include "kit/ui/ViewRenderer.h"
#include "tests/core/CoreTest.h"

namespace {

constexpr double kWidth = 375;
// An empty text starts at 38 and ends there; the bottom row follows 6 points lower.
constexpr double kBottomRowWithoutLine = 38 + 6;

// Makes count entries of one type; the keys end in .mp4 even for photo entries, so the tests rely
// on the type alone.
kit::Value media(int count, int type = 0) {
  kit::Value list = kit::Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"res", "/grow/p" + std::to_string(i) + ".mp4"}, {"type", type}});
  return list;
}

class GrowCellTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    kit::Device::setScreenSize(kWidth, 667);
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    // Signs in account "7"; records with account_id "7" count as the viewer's own in the
    // delete-button tests.
    UserData::setUserData({{"id", "7"}, {"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}, {"token", "T7"}}, 1);
  }
  void TearDown() override {
    cell.reset();
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }

  // Keeps any given id or uses 40, forces a fixed add_time, and sets the flag before loading, so
  // each refill starts from the same base.
  double fill(kit::Value record, int flag = GrowCell::feedRow) {
    record["id"] = record.value("id", 40);
    record["add_time"] = "2026-12-01 08:00:00";
    cell->setFlag(flag);
    cell->loadDataInfo(GrowModel::saveGrowData(record, true), 3);
    return cell->cellHeight();
  }

  std::shared_ptr<GrowCell> cell = std::make_shared<GrowCell>();
};

TEST_F(GrowCellTest, TheHeightAndWeightLineShowsWhenEitherIsSetAndMovesTheTextDown) {
  const struct {
    const char* height;
    const char* weight;
    const char* line;
  } cases[] = {
      {"105", "", "身高：105cm  体重：kg"}, {"", "", ""}, {"0", "0", ""}, {"0", "18", "身高：0cm  体重：18kg"},
      {"1", "", "身高：1cm  体重：kg"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(std::string(each.height) + "/" + each.weight);
    const double height = fill({{"height", each.height}, {"weight", each.weight}, {"content", "今天长高了"}});
    EXPECT_EQ(cell->heightWeightLabel()->text(), each.line);
    // With the line the text moves from 38 to 53; the height is the text top plus its height plus
    // 6 plus 27.
    const double top = std::string(each.line).empty() ? 38 : 53;
    const auto& content = cell->contentLabel()->frame();
    EXPECT_EQ(content.y(), top);
    EXPECT_GT(content.size.height, 0);
    EXPECT_DOUBLE_EQ(height, top + content.size.height + 6 + 27);
  }
}

TEST_F(GrowCellTest, PhotosFillRowsOfThreeWithNoUpperLimit) {
  const double side = GrowCellMedia::tileSide(kWidth);
  for (const int count : {1, 3, 4, 12}) {
    SCOPED_TRACE(count);
    const double height = fill({{"piclist", media(count)}});
    // (count + 2) / 3 rounds up: 4 photos need 2 rows and 12 need 4, with no cap on rows.
    const int rows = (count + 2) / 3;
    const double area = (side + 5) * rows + 6;
    EXPECT_DOUBLE_EQ(cell->mediaArea()->frame().size.height, area);
    // The area holds two subviews for each photo.
    EXPECT_EQ(cell->mediaArea()->subviews().size(), static_cast<std::size_t>(2 * count));
    EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().y(), kBottomRowWithoutLine + area + 6);
    EXPECT_DOUBLE_EQ(height, kBottomRowWithoutLine + area + 6 + 27);
  }
}

TEST_F(GrowCellTest, AVideoTakesHalfTheScreenAndOtherMediaNoneAndARefillClearsTheArea) {
  // A video (type 1) takes kWidth / 2 = 187.5 points plus 6.
  EXPECT_DOUBLE_EQ(fill({{"piclist", media(1, 1)}}), kBottomRowWithoutLine + kWidth / 2 + 6 + 27);
  EXPECT_FALSE(cell->mediaArea()->isHidden());

  // Type 5 adds no height and leaves the area empty; an empty list hides the area. Both reuse the
  // cell, so leftover subviews from the video would fail here.
  EXPECT_DOUBLE_EQ(fill({{"piclist", media(2, 5)}}), kBottomRowWithoutLine + 27);
  EXPECT_TRUE(cell->mediaArea()->subviews().empty());

  EXPECT_DOUBLE_EQ(fill({{"piclist", kit::Value::array()}}), kBottomRowWithoutLine + 27);
  EXPECT_TRUE(cell->mediaArea()->isHidden());
}

TEST_F(GrowCellTest, PraisesAndCommentsReserveTheWidgetAndInDetailOnlyThePraises) {
  const kit::Value comment = {{"id", "c1"}, {"content", "真棒"}, {"add_time", "2026-12-01 09:00:00"}};
  // One comment and no praises.
  const kit::Value record = {{"comment", {comment}}};

  const double feedHeight = fill(record);
  const auto& widget = cell->likerCommentView();
  EXPECT_EQ(widget->alpha(), 1);
  EXPECT_GT(widget->totalHeiht(), 0);
  EXPECT_DOUBLE_EQ(widget->frame().y(), kBottomRowWithoutLine + 27);
  // In the feed the widget sits right under the bottom row and adds its total height plus 15.
  EXPECT_DOUBLE_EQ(feedHeight, kBottomRowWithoutLine + 27 + widget->totalHeiht() + 15);

  // Flag 1 is the detail layout; the widget's height is read again after the refill, and the same
  // sum gives a shorter row than in the feed.
  const double detailHeight = fill(record, 1);
  EXPECT_EQ(widget->alpha(), 1);
  EXPECT_DOUBLE_EQ(detailHeight, kBottomRowWithoutLine + 27 + widget->totalHeiht() + 15);
  EXPECT_LT(detailHeight, feedHeight);

  // A record with no praises or comments hides the widget by alpha 0.
  fill({{"id", 41}});
  EXPECT_EQ(widget->alpha(), 0);
}

TEST_F(GrowCellTest, OnlyTheAuthorsOwnRecordShowsDeleteRightAfterTheTime) {
  fill({{"account_id", "8"}});
  EXPECT_TRUE(cell->deletebtn()->isHidden());
  fill({{"account_id", "7"}});
  EXPECT_FALSE(cell->deletebtn()->isHidden());
  // The delete button starts 72 points plus the time label's fitted width from the left, on the
  // time's line.
  const double timeWidth = cell->timeLabel()->sizeThatFits({1e6, 20}).width;
  EXPECT_DOUBLE_EQ(cell->deletebtn()->frame().x(), timeWidth + 72);
  EXPECT_DOUBLE_EQ(cell->deletebtn()->frame().y(), cell->timeLabel()->frame().y());
}

TEST_F(GrowCellTest, TheOwnRecordsDeleteButtonStandsOutFromTheRow) {
  const double height = fill({{"account_id", "7"}});
  cell->setFrame({0, 0, kWidth, height});
  cell->layoutIfNeeded();
  // Renders at scale 2 and samples every half point, so each device pixel of the button is checked
  // once.
  kit::Canvas canvas({kWidth, height}, 2);
  canvas.clear(kit::Color::whiteColor());
  kit::renderView(*cell, canvas, 0);
  const kit::Rect button = cell->deletebtn()->convertRectToView(cell->deletebtn()->bounds(), cell.get());
  int inkedPixels = 0;
  for (double y = button.minY(); y < button.maxY(); y += 0.5) {
    for (double x = button.minX(); x < button.maxX(); x += 0.5) {
      const kit::Color pixel = canvas.colorAt({x, y});
      // Clearly darker than the white row, as a title is drawn.
      if (pixel.red + pixel.green + pixel.blue < 3 * 200) ++inkedPixels;
    }
  }
  // More than 20 dark pixels means the button draws something visible against the white row.
  EXPECT_GT(inkedPixels, 20);
}

TEST_F(GrowCellTest, TheCellDoesNotKeepItsScreenAlive) {
  auto screen = std::make_shared<kit::ViewController>();
  const std::weak_ptr<kit::ViewController> watch = screen;
  // The cell gets the screen and then the only owner lets go; a cell that kept the screen alive
  // would leave the weak pointer unexpired.
  cell->setViewController(screen);
  fill(kit::Value::object());
  screen.reset();
  EXPECT_TRUE(watch.expired());
}

}  // namespace
