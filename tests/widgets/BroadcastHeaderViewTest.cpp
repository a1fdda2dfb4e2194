/*
 * Drives a BroadcastHeaderView placed on the test screen and records the select-all flags and
 * deleted ids that its layout blocks report. Avatars are listed newest first, and tapping one
 * removes it and reports its id. removeObjectWithId removes without reporting and ignores unknown
 * ids, while removeLastObject takes the oldest and reports it. The collection view's item count
 * must stay equal to the size of images() throughout.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetsTest.h"
#include "widgets/BroadcastHeaderView.h"

namespace widgets_test {
namespace {

class BroadcastHeaderViewTest : public WidgetsTest {
 protected:
  BroadcastHeaderViewTest() {
    header = BroadcastHeaderView::initWithFrame({0, 0, 375, 56});
    screen.root->addSubview(header);
    // Only the third block (the select-all flag) and the fifth (the deleted id) are set; the empty
    // ones stay unset.
    header->setLayoutBlock(
        {}, {}, [this](bool all) { flags.push_back(all); }, {},
        [this](const std::string& id) { deleted.push_back(id); });
  }

  std::vector<std::string> ids() const {
    std::vector<std::string> result;
    for (const auto& model : header->images()) result.push_back(model.imageId);
    return result;
  }

  int stripItems() const { return header->collectionView()->numberOfItemsInSection(0); }

  // Settles before reading the item frame so it reflects the finished layout, and again after the
  // tap so the removal has taken effect.
  void tapAvatar(int index) {
    screen.tester.settle();
    const auto frame = header->collectionView()->frameForItemAtIndexPath(kit::IndexPath::forItem(index, 0));
    screen.tester.tapAt(header->collectionView()->convertPointToView(frame.center(), nullptr));
    screen.tester.settle();
  }

  std::shared_ptr<BroadcastHeaderView> header;
  std::vector<bool> flags;
  std::vector<std::string> deleted;
};

TEST_F(BroadcastHeaderViewTest, NewestFirstAndATapRemovesThatOneOnly) {
  header->addImage("", "A");
  header->addImage("", "B");
  EXPECT_EQ(ids(), (std::vector<std::string>{"B", "A"}));
  header->addImage("", "C");
  EXPECT_TRUE(header->haveRes());
  screen.advance(0.5);
  screen.tester.writeScreenshotNamed("widgets-recipient-strip");

  // Index 1 of C, B, A is B.
  tapAvatar(1);
  EXPECT_EQ(deleted, (std::vector<std::string>{"B"}));
  EXPECT_EQ(ids(), (std::vector<std::string>{"C", "A"}));
  EXPECT_EQ(stripItems(), 2);
}

TEST_F(BroadcastHeaderViewTest, RemovingByIdKeepsTheStripInStepAndIgnoresStrangers) {
  for (const char* id : {"A", "B", "C"}) header->addImage("", id);
  header->removeObjectWithId("X");
  EXPECT_EQ(ids(), (std::vector<std::string>{"C", "B", "A"}));
  header->removeObjectWithId("B");
  EXPECT_EQ(ids(), (std::vector<std::string>{"C", "A"}));
  header->removeLastObject();
  EXPECT_EQ(ids(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(stripItems(), 1);
  // Only removeLastObject reported: removeObjectWithId("B") removed B without calling the delete
  // block.
  EXPECT_EQ(deleted, (std::vector<std::string>{"A"}));
}

// The screen's block may take the id out again; the strip must not lose a second avatar.
TEST_F(BroadcastHeaderViewTest, ADeleteBlockThatRemovesTheIdItselfLosesNothingElse) {
  header->setLayoutBlock({}, {}, {}, {}, [this](const std::string& id) { header->removeObjectWithId(id); });
  for (const char* id : {"A", "B", "C"}) header->addImage("", id);
  tapAvatar(0);
  // Tapping index 0 removes C once, even though the block also asks to remove it.
  EXPECT_EQ(ids(), (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(stripItems(), 2);
}

TEST_F(BroadcastHeaderViewTest, SelectAllAlternatesAndUnsetBlocksAreSkipped) {
  ASSERT_TRUE(screen.tester.tapText("全选"));
  ASSERT_TRUE(screen.tester.tapText("全选"));
  EXPECT_EQ(flags, (std::vector<bool>{true, false}));
  header->addImage("", "A");
  header->removeObjectWithId("A");
  // The two taps gave true then false, so an add followed by a remove leaves it unselected.
  EXPECT_FALSE(header->isAllSelected());

  header->setLayoutBlock({}, {}, {}, {}, {});
  header->addImage("", "A");
  tapAvatar(0);
  // With every block unset, the avatar tap still removed A, and this third tap turns select-all
  // back on.
  ASSERT_TRUE(screen.tester.tapText("全选"));
  EXPECT_TRUE(header->images().empty());
  EXPECT_TRUE(header->isAllSelected());
}

}  // namespace
}  // namespace widgets_test
