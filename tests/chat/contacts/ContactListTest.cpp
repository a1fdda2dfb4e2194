/*
 * Drives ContactListVC against the scripted school fake, with account "5" (messaging name "pmr5")
 * logged in. openList puts the screen in the window. openAnswered then waits until the count label
 * starts with "共", which in these tests appears only after the server's answer, and lays out the
 * table. The tests cover index letters, role marks on cells, footer counts by role, the server
 * list replacing the cache, a refused list, search, and the friend-request badge. Each test
 * scripts /EaseMob/Friend/list before opening the screen, because the screen sends that request as
 * it opens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/contacts/ContactCell.h"
#include "chat/contacts/ContactListHeader.h"
#include "chat/contacts/ContactListVC.h"
#include "chat/contacts/ContactSections.h"
#include "chat/contacts/FriendModel.h"
#include "chat/friends/FriendRequest.h"
#include "core/api/PmrRequest.h"
#include "core/helpers/PmrNotifications.h"
#include "kit/ui/Button.h"
#include "kit/ui/Label.h"
#include "kit/ui/SearchBar.h"
#include "kit/ui/TableView.h"
#include "kit/ui/Window.h"
#include "tests/chat/ChatRecordsTest.h"
#include "tests/chat/FriendRows.h"

namespace chat_test {
namespace {

using test_support::ScriptedReply;

constexpr const char* kFriendList = "/EaseMob/Friend/list";

// The success shape the list reader takes: state 200 with the rows under "data".
kit::Value listReply(kit::Value rows) { return {{"state", 200}, {"msg", ""}, {"data", std::move(rows)}}; }

std::vector<std::string> nicknames(const std::vector<FriendModel>& friends) {
  std::vector<std::string> names;
  for (const auto& person : friends) names.push_back(person.nickname());
  return names;
}

class ContactListTest : public ChatRecordsTest {
 protected:
  void SetUp() override {
    ChatRecordsTest::SetUp();
    // The list request is sent with this login's messaging name, "pmr5" as
    // ServerListReplacesTheCacheInServerOrder checks.
    logInAs("5", "pmr5");
  }

  void TearDown() override {
    // The screen leaves the window and is dropped before the base TearDown waits for requests and
    // closes the store.
    window->setRootContent(nullptr);
    screen_.reset();
    ChatRecordsTest::TearDown();
  }

  ContactListVC& openList() {
    screen_ = std::make_shared<ContactListVC>();
    window->setRootContent(screen_);
    // Laying out now creates the screen's labels and table, so a test can read them straight away.
    screen_->view()->layoutIfNeeded();
    return *screen_;
  }

  ContactListVC& openAnswered() {
    auto& list = openList();
    EXPECT_TRUE(runUntil([&] { return answered(); }));
    list.mTableView()->layoutIfNeeded();
    return list;
  }

  // Before the answer the label reads "N 位联系人" for the cached friends; only the counted text
  // starts with "共", which tells the two states apart.
  bool answered() const { return screen_->countLabel() && screen_->countLabel()->text().starts_with("共"); }

  // Each section's row names, in order.
  std::vector<std::vector<std::string>> shownSections() const {
    std::vector<std::vector<std::string>> sections;
    for (const auto& section : screen_->sections().datalist) {
      sections.emplace_back();
      for (const auto& entry : section) sections.back().push_back(entry.param.nickname());
    }
    return sections;
  }

  void search(const std::string& text) {
    // Setting the text alone does not filter; the search-button callback is what narrows the list.
    screen_->searchBar()->setText(text);
    screen_->searchBarSearchButtonClicked(*screen_->searchBar());
  }

  std::shared_ptr<ContactListVC> screen_;
};

TEST_F(ContactListTest, MixedNamesFallUnderTheirLettersWithBlankNamesUnderTheHash) {
  school->script(kFriendList,
                 listReply({friendRow("1", "张园长", "2"), friendRow("2", "李老师", "1"), friendRow("3", "bob", "0"),
                            friendRow("4", "Alice", "0"), friendRow("5", "3班家长", "0"),
                            friendRow("6", "", "0", "王芳"), friendRow("7", "", "0"), friendRow("8", "@@", "0"),
                            friendRow("9", "陈老师", "1"), friendRow("10", "蔡妈妈", "0")}));
  auto& list = openAnswered();

  // Letters come sorted with "#" first. Chinese names go under their pinyin initial, e.g. 李老师
  // under L. Names with no name, names that start with a digit and names of punctuation only go
  // under "#".
  const std::vector<std::string> letters{"#", "A", "B", "C", "L", "W", "Z"};
  EXPECT_EQ(list.sections().indexArray, letters);
  EXPECT_EQ(list.sectionIndexTitlesForTableView(*list.mTableView()), letters);
  ASSERT_EQ(list.mTableView()->numberOfSections(), static_cast<int>(letters.size()));
  const auto sections = shownSections();
  ASSERT_EQ(sections.size(), letters.size());
  EXPECT_EQ(sections[0].size(), 3u);  // "3班家长", no name, and a name of punctuation only
  EXPECT_EQ(sections[1], (std::vector<std::string>{"Alice"}));
  EXPECT_EQ(sections[2], (std::vector<std::string>{"bob"}));
  EXPECT_EQ(sections[3], (std::vector<std::string>{"陈老师", "蔡妈妈"}));  // CLS before CMM
  EXPECT_EQ(sections[5], (std::vector<std::string>{""}));                  // sorted by the real name 王芳
  // Each entry's own sectionLetter agrees with the section it was placed in.
  for (std::size_t index = 0; index < letters.size(); ++index) {
    for (const auto& entry : list.sections().datalist[index]) EXPECT_EQ(entry.sectionLetter(), letters[index]);
  }
  // Section 4 is "L" in the letters above, so the first subview of its header is a label showing
  // that letter.
  auto header = list.viewForHeaderInSection(*list.mTableView(), 4);
  ASSERT_TRUE(header && !header->subviews().empty());
  EXPECT_EQ(std::dynamic_pointer_cast<kit::Label>(header->subviews().front())->text(), "L");
}

TEST_F(ContactListTest, RowsMarkTeachersAndThePrincipalAfterTheName) {
  school->script(kFriendList, listReply({friendRow("1", "张园长", "2"), friendRow("2", "李老师", "1"),
                                         friendRow("3", "豆豆妈妈", "0")}));
  auto& list = openAnswered();
  const auto cellAt = [&](int section) {
    return std::dynamic_pointer_cast<ContactCell>(
        list.mTableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, section)));
  };
  const struct {
    int section;
    const char* name;
    const char* mark;
  } rows[] = {{0, "豆豆妈妈", ""}, {1, "李老师", "[老师]"}, {2, "张园长", "[园长]"}};
  for (const auto& row : rows) {
    const auto cell = cellAt(row.section);
    ASSERT_TRUE(cell) << row.name;
    EXPECT_EQ(cell->nameLab()->text(), row.name);
    EXPECT_EQ(cell->typeLab()->text(), row.mark) << row.name;
    // A mark starts more than 5 points to the right of the name; a parent's empty mark is not
    // checked for position.
    if (*row.mark) {
      EXPECT_GT(cell->typeLab()->frame().origin.x, cell->nameLab()->frame().origin.x + 5);
    }
  }
  // The principal's mark is drawn in red.
  EXPECT_EQ(cellAt(2)->typeLab()->textColor(), kit::Color::redColor());
}

TEST_F(ContactListTest, CountsEachRoleAndTheRestOnlyInTheTotal) {
  const struct {
    std::vector<std::string> types;
    const char* text;
  } cases[] = {
      {{}, "共0人 家长0  老师0  园长0 "},
      {{"1", "2", ""}, "共3人 家长1  老师1  园长1 "},  // an empty type is a parent
      {{"0", "0", "1", "3", "x"}, "共5人 家长3  老师1  园长0 "},
  };
  // "" counts as a parent, "1" as a teacher and "2" as the principal. In the last case the two
  // "0"s and "x" make three parents, while "3" adds only to the total of 5. The double spaces and
  // the trailing space must match exactly.
  for (const auto& sample : cases) {
    std::vector<FriendModel> friends;
    // Ids start at 101 and increase, so each save makes a new row and is not merged with an
    // earlier one.
    int id = 100;
    for (const auto& type : sample.types)
      friends.push_back(*FriendModel::saveFriend(friendRow(std::to_string(++id), "友", type)));
    EXPECT_EQ(ContactCounts::of(friends).text(), sample.text);
  }
}

TEST_F(ContactListTest, FooterCountsTheCachedFriendsThenTheServersByRole) {
  // The held reply waits until releaseHeld, so the label can be read while only the empty cache is
  // known: "0 位联系人".
  school->script(kFriendList,
                 ScriptedReply::held(listReply({friendRow("1", "张园长", "2"), friendRow("2", "李老师", "1"),
                                                friendRow("3", "豆豆妈妈", ""), friendRow("4", "外婆", "3")})));
  auto& list = openList();
  EXPECT_EQ(list.countLabel()->text(), "0 位联系人");
  school->releaseHeld();
  ASSERT_TRUE(runUntil([&] { return answered(); }));
  EXPECT_EQ(list.countLabel()->text(), "共4人 家长1  老师1  园长1 ");
}

TEST_F(ContactListTest, ServerListReplacesTheCacheInServerOrder) {
  // Friend 9 is cached but missing from the server list, so the answer removes it from the store
  // as well. The list then follows the server's order, not the cache's.
  FriendModel::saveFriend(friendRow("9", "旧朋友", "0"));
  FriendModel::saveFriend(friendRow("2", "李老师", "1"));
  school->script(kFriendList, listReply({friendRow("3", "豆豆妈妈", "0"), friendRow("2", "李老师", "1")}));
  auto& list = openList();
  // Before the answer, the label counts the two cached friends.
  EXPECT_EQ(list.countLabel()->text(), "2 位联系人");
  ASSERT_TRUE(runUntil([&] { return answered(); }));
  EXPECT_EQ(nicknames(list.alldata()), (std::vector<std::string>{"豆豆妈妈", "李老师"}));
  EXPECT_EQ(nicknames(FriendModel::findFriendList()).size(), 2u);
  // The request's owner field is the logged-in messaging name.
  EXPECT_EQ(school->requests(kFriendList).front().form.at("owner"), "pmr5");
}

TEST_F(ContactListTest, RefusedListEmptiesTheScreenButKeepsTheStore) {
  FriendModel::saveFriend(friendRow("2", "李老师", "1"));
  // A state-500 reply empties the shown sections and puts the server's msg in the label tagged
  // PmrRequest::messageLabelTag. The cached friend stays in the store, and the count label keeps
  // the cached count.
  school->script(kFriendList, kit::Value{{"state", 500}, {"msg", "服务器忙"}});
  auto& list = openList();
  // The cached friend fills the sections first, so the empty state that follows comes from the
  // refused reply.
  ASSERT_FALSE(list.sections().empty());
  ASSERT_TRUE(runUntil([&] { return list.sections().empty(); }));
  EXPECT_TRUE(list.alldata().empty());
  EXPECT_EQ(list.mTableView()->numberOfSections(), 0);
  auto message = std::dynamic_pointer_cast<kit::Label>(list.mTableView()->viewWithTag(PmrRequest::messageLabelTag));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(), "服务器忙");
  EXPECT_EQ(FriendModel::findFriendList().size(), 1u);
  EXPECT_EQ(list.countLabel()->text(), "1 位联系人");
}

TEST_F(ContactListTest, SearchNarrowsByNicknameOrAccountAndClearingRestores) {
  school->script(kFriendList, listReply({friendRow("1", "张园长", "2"), friendRow("7", "小宝妈妈", "0"),
                                         friendRow("8", "豆豆妈妈", "0"), friendRow("4", "Bob", "0")}));
  auto& list = openAnswered();
  const std::string counts = list.countLabel()->text();
  // Accounts are "1390000" plus the id, so "13900008" matches only friend 8. "妈妈" finds the two
  // mothers under D and X. Blank text lists everyone under B, D, X and Z.
  const struct {
    const char* text;
    std::vector<std::vector<std::string>> sections;
  } cases[] = {
      {"妈妈", {{"豆豆妈妈"}, {"小宝妈妈"}}},
      {"13900008", {{"豆豆妈妈"}}},  // the account
      {"bob", {}},                   // case matters
      {"没有这个人", {}},
      {"  ", {{"Bob"}, {"豆豆妈妈"}, {"小宝妈妈"}, {"张园长"}}},  // blank shows everyone
  };
  for (const auto& sample : cases) {
    search(sample.text);
    EXPECT_EQ(shownSections(), sample.sections) << sample.text;
    // Searching never changes the footer counts.
    EXPECT_EQ(list.countLabel()->text(), counts) << sample.text;
  }

  search("Bob");
  ASSERT_EQ(list.mTableView()->numberOfSections(), 1);
  // Clearing goes through the text-changed callback with an empty string, not the search button,
  // and that alone brings back all four sections.
  list.searchBar()->setText("");
  list.searchBar(*list.searchBar(), "");
  EXPECT_EQ(list.mTableView()->numberOfSections(), 4);
}

TEST_F(ContactListTest, OpeningFriendRequestsClearsTheBadgeAndTellsTheTab) {
  school->script(kFriendList, listReply(kit::Value::array()));
  // Three stored requests make the badge show "3".
  for (const char* id : {"11", "12", "13"}) FriendRequest::saveRequestUser({{"req_acc_id", id}});
  auto& list = openAnswered();
  ASSERT_FALSE(list.numlab()->isHidden());
  EXPECT_EQ(list.numlab()->text(), "3");
  // Counting starts after the screen opens, so only the tap's post is counted.
  const auto posts = countPosts(ContactNumNotification);

  // The header's add-user button sets the request count to zero, hides the badge and posts
  // ContactNumNotification once.
  list.header()->addUserButton()->sendActions(kit::ControlEvent::touchUpInside);
  EXPECT_TRUE(list.numlab()->isHidden());
  EXPECT_EQ(FriendRequest::numberRequest(), 0u);
  EXPECT_EQ(*posts, 1);
}

}  // namespace
}  // namespace chat_test
