/*
 * Tests the view that lists praisers and comments under a post. A LikerCommentView fills a table
 * with a praise line and LikerCommentCell comment lines, each drawn as a rich text label whose
 * names are links. Free tests check the text, links and heights of single lines. The fixture sets
 * up a store under a test home and places the view in a screen-sized parent shown by UiTester. It
 * records each name tap as "name|id|easename". show() must run before line() reads cells, because
 * the frame height is taken from totalHeiht once setLikers has run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "feeds/circle/GroupModel.h"
#include "feeds/comments/CommentModel.h"
#include "feeds/comments/LikerCommentCell.h"
#include "feeds/comments/LikerCommentView.h"
#include "feeds/grow/GrowModel.h"
#include "kit/data/Row.h"
#include "kit/data/Store.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/testing/UiTester.h"
#include "kit/ui/RichTextLabel.h"
#include "kit/ui/TableView.h"
#include "kit/ui/View.h"
#include "tests/support/TestHome.h"

namespace {

// The texts of a line's links, in order.
std::vector<std::string> linkTexts(const kit::AttributedText& text) {
  std::vector<std::string> names;
  // Cuts each link's span out of the plain text using the link's start and length.
  for (const auto& link : text.links()) names.push_back(text.text().substr(link.start, link.length));
  return names;
}

// A point of the label, in window coordinates, that lies on the link with `info`.
std::optional<kit::Point> pointOnLink(const kit::RichTextLabel& label, const kit::Value& info) {
  const kit::Rect bounds = label.bounds();
  // Scans the label on a 2-point grid starting at 1 and returns the first point whose link info
  // equals info, converted to window coordinates. It returns nullopt when no scanned point hits
  // such a link.
  for (double y = 1; y < bounds.size.height; y += 2) {
    for (double x = 1; x < bounds.size.width; x += 2) {
      const kit::TextLink* link = label.linkAtPoint({x, y});
      if (link && link->info == info) return label.convertPointToView({x, y}, nullptr);
    }
  }
  return std::nullopt;
}

TEST(LikerCommentLineTest, ALineReadsSenderReplyReceiverAndContent) {
  struct Case {
    const char* sender;
    const char* receiver;
    const char* content;
    const char* shown;
    std::vector<std::string> links;
  };
  // Without a receiver the reply word is dropped but a second, empty link remains; with everything
  // empty only " : " is left.
  const std::vector<Case> cases = {
      {"王老师", "小明妈妈", "好的", "王老师回复小明妈妈 : 好的", {"王老师", "小明妈妈"}},
      {"王老师", "", "今天真棒", "王老师 : 今天真棒", {"王老师", ""}},
      {"", "", "", " : ", {"", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    LikerCommentCell cell(LikerCommentView::cellIdentifier);
    cell.setSender(c.sender, "回复", c.receiver, c.content, {}, {});
    const auto& text = cell.fullLabel()->attributedText();
    EXPECT_EQ(text.text(), c.shown);
    EXPECT_EQ(linkTexts(text), c.links);
  }
}

TEST(LikerCommentLineTest, ThePraiseLineNamesEveryPraiserAndOnlyTheNamesAreLinks) {
  // The names are joined by commas and the text starts with two spaces. Each name link carries its
  // praiser's index, so the last one carries 1.
  const std::vector<NamedUser> likers = {{"甲", "1", "pmr1"}, {"乙", "2", "pmr2"}};
  const auto text = LikerCommentView::likersStringWithArray(likers);
  EXPECT_NE(text.text().find("甲,乙 觉得很赞 !"), std::string::npos);
  EXPECT_EQ(text.text().rfind("  ", 0), 0u);
  EXPECT_EQ(linkTexts(text), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_EQ(text.links().back().info, 1) << "the praiser's index";
  // With no praisers the header takes no height.
  EXPECT_EQ(LikerCommentView::headerHeightWithLikers({}), 0);
}

TEST(LikerCommentLineTest, AShortReplyRowIsMeasuredWithTheReplyWord) {
  // A row without a receiver is measured as if it had the word, so it never comes out short.
  const std::string sender(40, 'a');
  const auto plain = CommentModel::initWithSender(sender, "", "b");
  const auto text = LikerCommentCell::attrStrWithSender(sender, "回复", "", "b");
  // The expected height is that of the text with the reply word, in a 13-point system font at the
  // view's line width, plus 10.
  EXPECT_EQ(LikerCommentView::rowHeightWithCommentModel(plain),
            kit::RichTextLabel::heightForText(text, kit::Font::system(13), LikerCommentView::lineWidth()) + 10);
}

class LikerCommentViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store file lives in the test home's documents directory and is cleaned up in TearDown.
    ASSERT_TRUE(kit::Store::setUp((kit::AppPaths::documents() / "mr_pomaru412.sqlite").string()));
    widget = std::make_shared<LikerCommentView>(kit::Rect{60, 100, kit::Device::screenWidth() - 80, 0});
    // As its owners set it up: an image view takes no touches of its own.
    widget->setUserInteractionEnabled(true);
    widget->setClipsToBounds(true);
    widget->setNameClickAction([this](const std::string& name, const std::string& id, const std::string& ease) {
      tapped.push_back(name + "|" + id + "|" + ease);
    });
  }
  void TearDown() override {
    widget.reset();
    kit::Store::cleanUp();
  }

  void show(const std::vector<NamedUser>& likers, const std::vector<std::shared_ptr<kit::Row>>& comments) {
    widget->setLikers(likers, comments);
    // The frame is as tall as the whole list, so every row is on screen and can be tapped.
    widget->setFrame({60, 100, kit::Device::screenWidth() - 80, widget->totalHeiht()});
    // Placed in a screen as a cell places it, clear of the status bar's own taps.
    const auto screen = std::make_shared<kit::View>(kit::Rect{0, 0, kit::Device::screenWidth(), 667});
    screen->addSubview(widget);
    ui.show(screen);
    ui.settle();
  }
  std::shared_ptr<LikerCommentCell> line(int row) {
    return std::dynamic_pointer_cast<LikerCommentCell>(widget->list()->cellForRowAtIndexPath({0, row}));
  }

  test_support::TestHome home{"liker-comment-test"};
  kit::UiTester ui;
  std::shared_ptr<LikerCommentView> widget;
  std::vector<std::string> tapped;
};

TEST_F(LikerCommentViewTest, TappingEitherNameOfAReplyHandsOverThatUser) {
  // A reply from account 3 (王老师) to account 7 (小明妈妈) on post 5.
  const auto reply = GroupComment::saveComment({{"id", "c1"},
                                                {"group_id", "5"},
                                                {"account_id", "3"},
                                                {"replyer_type", "1"},
                                                {"reply_to_account_id", "7"},
                                                {"reply_to_account_name", "小明妈妈"},
                                                {"reply_to_account_easename", "pmr7"},
                                                {"content", "收到"},
                                                {"user", {{"nickname", "王老师"}, {"easemob_username", "pmr3"}}}});
  show({}, {reply});
  std::vector<std::string> replied;
  widget->setReplyerBlock([&](const CommentModel& comment) { replied.push_back(comment.comment_id.value_or("")); });

  // The comment is row 1, after the praise line at row 0.
  const auto cell = line(1);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->fullLabel()->attributedText().text(), "王老师回复小明妈妈 : 收到");
  EXPECT_TRUE(cell->line()->isHidden());
  for (const char* role : {"sender", "receiver"}) {
    // The sender and receiver links carry "sender" and "receiver" as their info.
    const auto point = pointOnLink(*cell->fullLabel(), role);
    ASSERT_TRUE(point) << role;
    ui.tapAt(*point);
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"王老师|3|pmr3", "小明妈妈|7|pmr7"}));
  // Tapping a name hands over only that user and does not start a reply.
  EXPECT_TRUE(replied.empty());

  // Elsewhere on the line the comment goes to the reply action.
  const kit::Rect rowRect = widget->list()->rectForRowAtIndexPath({0, 1});
  // Taps 3 points in from the row's right edge, away from the name links.
  ui.tapAt(widget->list()->convertPointToView({rowRect.maxX() - 3, rowRect.midY()}, nullptr));
  EXPECT_EQ(replied, (std::vector<std::string>{"c1"}));
}

TEST_F(LikerCommentViewTest, PraisersAndGrowthCommentsShareTheListWithALineBetween) {
  // Saved without a replyer_type, it comes back from the view with "-1".
  const auto comment = GrowComment::saveCommentGroup({{"id", "g1"}, {"nickname", "外婆"}, {"content", "[微笑]"}}, "9");
  const std::vector<NamedUser> likers = {{"甲", "1", "pmr1"}};
  show(likers, {comment});

  ASSERT_EQ(widget->comments().size(), 1u);
  EXPECT_EQ(widget->comments().front().replyer_type, "-1");
  // The view's total is the computed height plus 10.
  EXPECT_DOUBLE_EQ(widget->totalHeiht(), LikerCommentView::heightForViewWithLikers(likers, widget->comments()) + 10);
  // The separator shows only on the comment line that follows the praise line.
  EXPECT_TRUE(line(0)->line()->isHidden());
  EXPECT_FALSE(line(1)->line()->isHidden());

  // Info 0 is the index of the first praiser.
  const auto point = pointOnLink(*line(0)->fullLabel(), 0);
  ASSERT_TRUE(point);
  ui.tapAt(*point);
  EXPECT_EQ(tapped, (std::vector<std::string>{"甲|1|pmr1"}));
}

TEST_F(LikerCommentViewTest, NothingToShowLeavesOnlyTheArrowsHeight) {
  show({}, {});
  // With nothing to show, only the fixed 10 that is added to every total remains.
  EXPECT_EQ(widget->totalHeiht(), 10);
}

}  // namespace
