#pragma once

#include <memory>
#include <string>

#include "chat/groups/GroupChat.h"
#include "chat/groups/GroupChatUser.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/ViewController.h"
#include "tests/support/ScreenTest.h"

namespace chat_test {

inline constexpr const char* kGroupId = "g1";

inline kit::Value okReply(kit::Value data = kit::Value::object()) {
  return {{"state", 200}, {"msg", "成功"}, {"data", std::move(data)}};
}

// A member row as the server sends it. Member 1 is the owner and a teacher; member 5 is the
// logged-in parent "pmr5".
inline kit::Value memberRow(int index) {
  const std::string id = std::to_string(index);
  return {{"group_id", kGroupId},
          {"account_id", id},
          {"type", index == 1 ? "1" : "0"},
          {"em_username", "pmr" + id},
          {"categ", index == 1 ? "owner" : "member"},
          {"my_group_nickename", index == 5 ? "乐乐家长" : ""},
          {"nickname", "家长" + id},
          {"account", "1380000" + std::string(4 - id.size(), '0') + id},
          {"headerpic", ""},
          {"sex", "2"}};
}

inline kit::Value memberRows(int count) {
  kit::Value rows = kit::Value::array();
  for (int index = 1; index <= count; ++index) rows.push_back(memberRow(index));
  return rows;
}

// The logged-in parent "pmr5" (account 5) with a navigation stack and the store open; the group
// "g1" is cached with the members the test gives it.
class GroupScreenTest : public test_support::ScreenTest {
 protected:
  GroupScreenTest() : ScreenTest("group-screens-test") {}

  void SetUp() override {
    ScreenTest::SetUp();
    signInWithStore();
    navigation = kit::NavigationController::withRootViewController(std::make_shared<kit::ViewController>());
    tester->window().setRootContent(navigation);
    tester->settle();
  }

  void tearDownScreens() override { navigation.reset(); }

  void push(const std::shared_ptr<kit::ViewController>& screen) {
    navigation->pushViewController(screen, true);
    advance(kit::ViewController::transitionDuration);
  }

  // The group's profile and its members, cached as the detail screen would store them, and the
  // same answered by the server.
  void cacheGroup(int memberCount) {
    const kit::Value detail = {{"id", kGroupId}, {"name", "小一班家长群"}, {"description", "老师和家长"}, {"pic", ""}};
    GroupChat::saveGroupChatDetail(detail);
    for (const auto& row : memberRows(memberCount)) GroupChatUser::saveGroupUser(row);
    school->script("/EaseMob/Chatgroups/getChatgroups", okReply(detail));
    school->script("/EaseMob/Chatgroups/getChatgroupsUsers", okReply(memberRows(memberCount)));
  }

  std::shared_ptr<kit::NavigationController> navigation;
};

}  // namespace chat_test
