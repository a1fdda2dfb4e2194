/*
 * Checks that a feed row's height, measured from its stored record alone, equals the height the
 * cell reaches when that record is loaded into it. Otherwise the table would cut or pad the row.
 * It also checks that the FeedRowLayouts cache lays a row out again only when its praises,
 * comments or text change. Finally it checks that reused comment and album cells keep their view
 * count and drop everything from the record they showed before. The screen width and the layout
 * width are both 375, so the cell and the measurement wrap text at the same width.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/records/UserData.h"
#include "feeds/FeedPostCell.h"
#include "feeds/circle/GroupCell.h"
#include "feeds/circle/GroupModel.h"
#include "feeds/comments/GroupCommentCell.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowAlbumCell.h"
#include "feeds/grow/GrowCell.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/gfx/Font.h"
#include "kit/testing/ViewFinder.h"
#include "kit/ui/Label.h"
#include "kit/ui/RichTextLabel.h"
#include "tests/core/CoreTest.h"

namespace {

// Passed to every layout call and set as the screen width in SetUp, so the width of a measured row
// matches the cell's.
constexpr double kRowWidth = 375;

// Builds `count` media items with distinct paths; type 0 is used for photos and type 1 in the
// cases named "a video".
kit::Value postMedia(int count, int type = 0) {
  kit::Value list = kit::Value::array();
  for (int i = 0; i < count; ++i) list.push_back({{"res", "/grow/p" + std::to_string(i) + ".jpg"}, {"type", type}});
  return list;
}

const std::string kLongRecordText =
    "周末去了植物园，认识了好多种树叶，回家做了一张树叶画，贴在冰箱上。第二天又带去幼儿园给小朋友们看，大家都说好看。";

// The label under `root` that shows `text`, shown or not.
std::shared_ptr<kit::Label> labelWithText(kit::View& root, const std::string& text) {
  // Searches every Label under `root`, visible or not, and returns the first whose text matches
  // exactly, or null when none does.
  for (const auto& label : kit::findViews<kit::Label>(root)) {
    if (label->text() == text) return label;
  }
  return nullptr;
}

// A row measured from its record must come out as tall as its cell's views fit, or the table would
// cut or pad the cell; and a reused cell must show only the record it was handed last.
class FeedRowLayoutTest : public core_test::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    // Fixes the screen at 375 by 667, so a cell that sizes itself from the screen matches
    // kRowWidth.
    kit::Device::setScreenSize(kRowWidth, 667);
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    // Signs in user 7, so growth records by account 7 count as the user's own.
    UserData::setUserData({{"id", "7"}, {"nickname", "小明妈妈"}, {"easemob_username", "pmr7"}, {"token", "T7"}}, 1);
  }
  void TearDown() override {
    kit::Store::cleanUp();
    CoreTest::TearDown();
  }

  // Sets the id and a fixed add_time over the caller's fields, replacing any id already there, and
  // saves the record as a list save.
  static std::shared_ptr<kit::Row> growRecord(int id, kit::Value fields) {
    fields["id"] = id;
    fields["add_time"] = "2026-12-01 08:00:00";
    return GrowModel::saveGrowData(fields, true);
  }
};

const kit::Value kOneComment = {
    {"id", "c1"}, {"content", "真棒，宝贝又长大了一点"}, {"add_time", "2026-12-01 09:00:00"}};
const kit::Value kOnePraise = {{"id", "p1"}, {"account_id", "8"}, {"nickname", "朵朵爸爸"}};

TEST_F(FeedRowLayoutTest, AGrowthRowMeasuredFromItsRecordFitsItsCell) {
  const struct {
    const char* what;
    kit::Value fields;
  } cases[] = {
      {"text only", {{"content", "今天长高了"}}},
      {"no text", {{"content", ""}}},
      {"long text and the height line", {{"content", kLongRecordText}, {"height", "105"}, {"weight", "18"}}},
      {"postMedia", {{"content", "一起看"}, {"piclist", postMedia(4)}}},
      {"a video", {{"piclist", postMedia(1, 1)}}},
      {"praised and commented",
       {{"content", kLongRecordText}, {"praise", {kOnePraise}}, {"comment", {kOneComment, kOneComment}}}},
      {"commented only", {{"comment", {kOneComment}}}},
  };
  // Ids start at 51 and rise by one per case, so each case saves its own record and none
  // overwrites another.
  int id = 50;
  for (const auto& c : cases) {
    const auto record = growRecord(++id, c.fields);
    // Each record is checked in the feed row and again with flag 1, which the trace labels the
    // detail.
    for (const int flag : {GrowCell::feedRow, 1}) {
      SCOPED_TRACE(std::string(c.what) + (flag == GrowCell::feedRow ? " in the feed" : " in the detail"));
      const FeedPost read = GrowCell::read(record);
      const auto layout = GrowCell::layout(read, flag, kRowWidth);
      auto cell = std::make_shared<GrowCell>();
      // The flag is set before loading, so the cell lays itself out in the same mode that `layout`
      // was measured for.
      cell->setFlag(flag);
      cell->loadDataInfo(read, 0, layout);
      const auto& text = cell->contentLabel();
      // A height of 0 leaves the height unbounded, so the label must already be exactly as tall as
      // its wrapped text.
      EXPECT_EQ(text->frame().size.height, text->sizeThatFits({text->frame().size.width, 0}).height);
      const auto& block = cell->likerCommentView();
      // The praise and comment block is checked only while it is visible. Its bottom plus a
      // 15-point margin must end the row.
      if (block->alpha() > 0) {
        EXPECT_EQ(block->frame().maxY() + 15, layout.height);
      }
      // The height the cell reports and the cell's frame must both equal the measured height.
      EXPECT_EQ(cell->cellHeight(), layout.height);
      EXPECT_EQ(cell->frame().size.height, layout.height);
    }
  }
}

TEST_F(FeedRowLayoutTest, ACircleRowMeasuredFromItsPostFitsItsCell) {
  const struct {
    const char* what;
    kit::Value fields;
  } cases[] = {
      {"text only", {{"content", "明天请带好水杯"}}},
      {"long text and nine of twelve postMedia", {{"content", kLongRecordText}, {"piclist", postMedia(12)}}},
      {"a video", {{"piclist", postMedia(1, 1)}}},
      {"praised and commented",
       {{"content", "春游"},
        {"praise_list", {{{"praise_id", "p1"}, {"id", "8"}, {"nickname", "朵朵爸爸"}}}},
        {"comment_list", {{{"id", "c1"}, {"content", "谢谢老师"}, {"user", {{"nickname", "小明妈妈"}}}}}}}},
  };
  // Circle ids start at 71 and are passed as text; growth ids are passed as numbers.
  int id = 70;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    kit::Value fields = c.fields;
    fields["id"] = std::to_string(++id);
    fields["categ"] = "class";
    // The cache files comments and praises under group_id, so each list entry is stamped with this
    // post's id before saving.
    for (auto& comment : fields["comment_list"]) comment["group_id"] = fields["id"];
    for (auto& praise : fields["praise_list"]) praise["group_id"] = fields["id"];
    const auto post = GroupModel::saveGroupData(fields, true);
    const FeedPost read = GroupCell::read(post);
    const auto layout = GroupCell::layout(read, kRowWidth);
    auto cell = std::make_shared<GroupCell>();
    cell->loadDataInfo(read, 0, layout);
    EXPECT_EQ(cell->cellHeight(), layout.height);
    // Only a non-empty content has a label that can be found by its text.
    const std::string content = fields.value("content", "");
    if (!content.empty()) {
      const auto text = labelWithText(*cell, content);
      ASSERT_TRUE(text);
      EXPECT_EQ(text->frame().size.height, text->sizeThatFits({text->frame().size.width, 0}).height);
    }
    const auto& block = cell->likerCommentView();
    if (block->alpha() > 0) {
      EXPECT_EQ(block->frame().maxY() + 15, layout.height);
    }
  }
}

TEST_F(FeedRowLayoutTest, AFeedLaysOutARowAgainOnlyWhenWhatItShowsChanged) {
  // The record's id 90 is the group id, as text, under which the praise and comment below are
  // filed.
  const auto record = growRecord(90, {{"content", "第一次自己骑车"}});
  FeedRowLayouts<GrowCell> layouts;
  const double plain = layouts.of(GrowCell::read(record), kRowWidth).height;
  // A second read of an unchanged record must give the same height as the first.
  EXPECT_EQ(layouts.of(GrowCell::read(record), kRowWidth).height, plain);

  // The praise is saved straight to the store; the next `of` call must notice it and lay the row
  // out again.
  GrowPraise::savePraise(kOnePraise, "90");
  const double praised = layouts.of(GrowCell::read(record), kRowWidth).height;
  EXPECT_GT(praised, plain) << "a praise adds the block";

  GrowComment::saveCommentGroup(kOneComment, "90");
  EXPECT_GT(layouts.of(GrowCell::read(record), kRowWidth).height, praised) << "a comment adds its line";

  // The row is edited in memory without saving. The cached height must still give way to a fresh
  // layout of the new text.
  record->setText("content", kLongRecordText);
  const double longer = layouts.of(GrowCell::read(record), kRowWidth).height;
  EXPECT_EQ(longer, GrowCell::layout(GrowCell::read(record), kRowWidth).height) << "an edited text lays out again";
}

TEST_F(FeedRowLayoutTest, ACircleRowIsLaidOutAgainWhenAPraiseOrACommentComesOrGoes) {
  const auto post = GroupModel::saveGroupData({{"id", "95"}, {"categ", "class"}, {"content", "春游"}}, true);
  FeedRowLayouts<GroupCell> layouts;
  // For circles the cache is asked with the row itself, and each call reads the post's current
  // praises and comments.
  const auto height = [&] { return layouts.of(post, kRowWidth).height; };
  const double plain = height();

  // savePraise toggles: this call adds the user's praise, and the second call, further down, takes
  // it back.
  GroupModel::savePraise(95);
  const double praised = height();
  EXPECT_GT(praised, plain) << "a praise adds the block";
  GroupComment::saveComment({{"id", "c1"}, {"group_id", "95"}, {"content", "谢谢老师"}});
  EXPECT_GT(height(), praised) << "a comment adds its line";
  GroupComment::deleteById("c1");
  EXPECT_EQ(height(), praised) << "a deleted comment takes its line away";
  GroupModel::savePraise(95);
  EXPECT_EQ(height(), plain) << "a praise taken back takes the block away";
}

TEST_F(FeedRowLayoutTest, AReusedCommentCellShowsOnlyTheLastComment) {
  // Both comments are inserted straight into the store. Only the first has a reply-to name and the
  // long text, so anything of it left on screen would show.
  auto first = kit::Store::defaultStore().insert(GrowComment::entity());
  first->setText("id", "c1");
  first->setText("nickname", "朵朵爸爸");
  first->setText("reply_to_account_name", "小明妈妈");
  first->setText("content", kLongRecordText);
  auto second = kit::Store::defaultStore().insert(GrowComment::entity());
  second->setText("id", "c2");
  second->setText("nickname", "乐乐奶奶");
  second->setText("content", "好的");

  const auto cell = std::make_shared<GroupCommentCell>();
  GroupCommentCell::Layouts layouts;
  cell->showGrow(*first, layouts.of(*first, kRowWidth), {});
  // The number of views after the first comment is the baseline that the second showing must keep.
  const auto shownViews = kit::findViews<kit::View>(*cell).size();
  cell->showGrow(*second, layouts.of(*second, kRowWidth), {});
  EXPECT_EQ(kit::findViews<kit::View>(*cell).size(), shownViews) << "the same views show the next comment";
  EXPECT_TRUE(labelWithText(*cell, "好的"));
  EXPECT_FALSE(labelWithText(*cell, kLongRecordText));
  const auto names = kit::findViews<kit::RichTextLabel>(*cell);
  // Exactly one rich-text name label is expected, holding only the second comment's nickname, with
  // no reply-to part left from the first.
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names.front()->attributedText().text(), "乐乐奶奶") << "nor the first comment's author";

  // The text is measured as its wrapping label fits.
  kit::Label text(kit::Rect{0, 0, kRowWidth - 85, 0});
  text.setFont(kit::Font::system(13));
  text.setNumberOfLines(0);
  text.setText(kLongRecordText);
  EXPECT_EQ(layouts.of(*first, kRowWidth).textHeight, text.sizeThatFits({kRowWidth - 85, 0}).height);
}

TEST_F(FeedRowLayoutTest, AReusedAlbumCellShowsOnlyTheLastRecord) {
  const auto withPhotos = growRecord(91, {{"content", kLongRecordText}, {"piclist", postMedia(4)}});
  const auto withText = growRecord(92, {{"content", "今天学会了系鞋带"}});

  const auto cell = std::make_shared<GrowAlbumCell>();
  // The first record has four photos and the long text, so stale photos or text would be easy to
  // spot.
  cell->show(*withPhotos, GrowAlbumCell::layout(*withPhotos, kRowWidth), {}, {});
  const std::size_t views = cell->contentView()->subviews().size();
  const auto layout = GrowAlbumCell::layout(*withText, kRowWidth);
  cell->show(*withText, layout, {}, {});
  EXPECT_EQ(cell->contentView()->subviews().size(), views);
  EXPECT_TRUE(labelWithText(*cell, "今天学会了系鞋带"));
  EXPECT_FALSE(labelWithText(*cell, kLongRecordText));
  EXPECT_EQ(cell->frame().size.height, layout.height);
  // A text-only record must lay out no media area, even though the reused cell showed photos
  // before.
  EXPECT_EQ(layout.mediaHeight, 0) << "the postMedia went with their record";
}

}  // namespace
