/*
 * Tests the friends list screen FriendsVC against a scripted school server. Each test scripts
 * replies for "/user/parents" or "/user/friends", opens the screen through open(), and runs the
 * loop until the data list fills or a message label appears. It then reads the table: request
 * counts, row height and the texts of the first row's labels. SetUp logs in as "5" before every
 * test. TearDown detaches the screen and puts the screen size back to 375x667, because the first
 * test changes the width for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "chat/contacts/FriendsVC.h"
#include "core/api/PmrRequest.h"
#include "kit/foundation/Device.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/Window.h"
#include "tests/chat/ChatRecordsTest.h"

namespace chat_test {
namespace {

// One two-person reply serves both paths. "state" 200 makes it a success, and each row's name
// differs from its nickname, so a test can tell which field a mode shows.
kit::Value familyReply() {
  return {
      {"state", 200},
      {"data",
       {{{"id", "15"}, {"name", "刘伟"}, {"nickname", "乐乐爸爸"}, {"sex", "1"}, {"easemob_username", "pmr15"}},
        {{"id", "16"}, {"name", "王秀兰"}, {"nickname", "乐乐奶奶"}, {"sex", "2"}, {"easemob_username", "pmr16"}}}}};
}

class FriendsVCTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    logInAs("5", "pmr5");
  }

  void TearDown() override {
    window->setRootContent(nullptr);
    screen_.reset();
    kit::Device::setScreenSize(375, 667);
    ChatRecordsTest::TearDown();
  }

  // Each call builds a new screen and replaces screen_, which drops the one opened before. The
  // flag is set before the view is attached and laid out, so the screen's first load already sees
  // the chosen mode.
  FriendsVC& open(double flag) {
    screen_ = std::make_shared<FriendsVC>();
    screen_->setFlag(flag);
    window->setRootContent(screen_);
    screen_->view()->layoutIfNeeded();
    return *screen_;
  }

  // The texts of a row's labels.
  std::vector<std::string> rowTexts(int row) const {
    std::vector<std::string> texts;
    // A row with no cell, for example one not loaded yet, gives an empty vector. A comparison with
    // the expected one-name vector then fails instead of dereferencing null.
    const auto cell = screen_->mTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
    if (!cell) return texts;
    for (const auto& view : cell->contentView()->subviews()) {
      // Only Label subviews are collected; other views in the content view are skipped. A row with
      // a single label therefore yields a one-item vector.
      if (auto label = std::dynamic_pointer_cast<kit::Label>(view)) texts.push_back(label->text());
    }
    return texts;
  }

  std::shared_ptr<FriendsVC> screen_;
};

TEST_F(FriendsVCTest, EachModeAsksItsListAndShowsItsRows) {
  school->script("/user/parents", familyReply());
  school->script("/user/friends", familyReply());
  // The parents flag at width 320 expects rows 44 high and at 375 expects 48, so row height
  // follows the screen width. Flag 0 asks "/user/friends", expects rows 56 high, and shows the
  // nickname instead of the name.
  const struct {
    double flag;
    double width;
    const char* path;
    double rowHeight;
    const char* firstName;
  } cases[] = {
      {FriendsVC::parentsFlag, 320, "/user/parents", 44, "刘伟"},
      {FriendsVC::parentsFlag, 375, "/user/parents", 48, "刘伟"},
      {0, 375, "/user/friends", 56, "乐乐爸爸"},
  };
  for (const auto& sample : cases) {
    kit::Device::setScreenSize(sample.width, 667);
    // Earlier cases hit the same path, so the count is taken before opening. The check after the
    // load then expects exactly one new request for this opening.
    const auto asked = school->requests(sample.path).size();
    auto& list = open(sample.flag);
    ASSERT_TRUE(runUntil([&] { return list.datalist().size() == 2; })) << sample.path;
    list.mTableView()->layoutIfNeeded();
    EXPECT_EQ(school->requests(sample.path).size(), asked + 1);
    EXPECT_EQ(list.heightForRowAtIndexPath(*list.mTableView(), kit::IndexPath::forRow(0, 0)), sample.rowHeight);
    EXPECT_EQ(rowTexts(0), (std::vector<std::string>{sample.firstName})) << sample.width;
  }
}

TEST_F(FriendsVCTest, ARefusalLeavesTheListEmptyWithTheMessageInTheTable) {
  // A 404 state carries a msg. The screen must keep its data list empty and show that msg in the
  // label tagged messageLabelTag inside its table.
  school->script("/user/friends", kit::Value{{"state", 404}, {"msg", "暂无孩子信息"}});
  auto& list = open(0);
  ASSERT_TRUE(runUntil([&] { return list.mTableView()->viewWithTag(PmrRequest::messageLabelTag) != nullptr; }));
  EXPECT_TRUE(list.datalist().empty());
  EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(list.mTableView()->viewWithTag(PmrRequest::messageLabelTag))->text(),
            "暂无孩子信息");
}

}  // namespace
}  // namespace chat_test
