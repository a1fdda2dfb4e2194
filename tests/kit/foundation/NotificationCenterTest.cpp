#include "kit/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kit {
namespace {

struct Owner {
  int id;
};

class NotificationCenterTest : public ::testing::Test {
 protected:
  NotificationCenter center;
  Owner first{1};
  Owner second{2};
  std::vector<std::string> calls;
};

TEST_F(NotificationCenterTest, DeliversByNameInOrderOfAddingWithObjectAndUserInfo) {
  center.addObserver(&first, "NotiPushRed", [&](const Notification& n) {
    calls.push_back("first:" + std::any_cast<std::string>(n.object) + ":" + n.userInfo["row"].dump());
  });
  center.addObserver(&second, "NotiPushRed", [&](const Notification&) { calls.push_back("second"); });
  center.addObserver(&second, "Other", [&](const Notification&) { calls.push_back("other"); });

  center.post("NotiPushRed", "1", Value{{"row", 3}});
  EXPECT_EQ(calls, (std::vector<std::string>{"first:1:3", "second"}));
}

TEST_F(NotificationCenterTest, RemovingAnOwnerStopsAllItsObserversOrOnlyOneName) {
  for (const char* name : {"a", "b"}) {
    center.addObserver(&first, name, [&, name](const Notification&) { calls.push_back(std::string("first-") + name); });
    center.addObserver(&second, name,
                       [&, name](const Notification&) { calls.push_back(std::string("second-") + name); });
  }
  center.removeObserver(&first, "a");
  center.post("a");
  center.post("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"second-a", "first-b", "second-b"}));

  calls.clear();
  center.removeObserver(&first);
  center.post("a");
  center.post("b");
  EXPECT_EQ(calls, (std::vector<std::string>{"second-a", "second-b"}));
}

TEST_F(NotificationCenterTest, RemovalInsideACallbackTakesEffectAtOnce) {
  struct Case {
    const char* name;
    bool removeSelf;  // else the first observer removes the second's owner
    std::vector<std::string> firstPost;
    std::vector<std::string> secondPost;
  };
  const Case cases[] = {
      {"the running observer removes itself", true, {"first", "second"}, {"second"}},
      {"an observer removes a later one", false, {"first"}, {"first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NotificationCenter local;
    std::vector<std::string> seen;
    local.addObserver(&first, "n", [&](const Notification&) {
      seen.push_back("first");
      local.removeObserver(c.removeSelf ? static_cast<const void*>(&first) : &second);
    });
    local.addObserver(&second, "n", [&](const Notification&) { seen.push_back("second"); });

    local.post("n");
    EXPECT_EQ(seen, c.firstPost);
    seen.clear();
    local.post("n");
    EXPECT_EQ(seen, c.secondPost);
  }
}

TEST_F(NotificationCenterTest, ObserverOfADestroyedOwnerIsNeverCalled) {
  auto owner = std::make_unique<Owner>(Owner{7});
  int calledFor = 0;
  center.addObserver(owner.get(), "n", [&, ownerPtr = owner.get()](const Notification&) { calledFor = ownerPtr->id; });
  // What an owner's destructor does.
  center.removeObserver(owner.get());
  owner.reset();
  center.post("n");
  EXPECT_EQ(calledFor, 0);
  EXPECT_EQ(center.observerCount(), 0u);
}

TEST_F(NotificationCenterTest, PostingAndAddingFromInsideACallbackIsSafe) {
  center.addObserver(&first, "outer", [&](const Notification&) {
    calls.push_back("outer");
    center.addObserver(&second, "outer", [&](const Notification&) { calls.push_back("added"); });
    center.post("inner");
  });
  center.addObserver(&first, "inner", [&](const Notification&) { calls.push_back("inner"); });

  center.post("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));  // one added mid-post waits for the next
  calls.clear();
  center.post("outer");
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "added"}));
}

TEST_F(NotificationCenterTest, SenderFilterMatchesOnlyTheSameObject) {
  auto field = std::make_shared<Owner>(Owner{1});
  auto otherField = std::make_shared<Owner>(Owner{2});
  center.addObserver(
      &first, "editing", [&](const Notification&) { calls.push_back("filtered"); }, field);
  center.addObserver(&first, "editing", [&](const Notification&) { calls.push_back("any"); });

  center.post("editing", otherField);
  center.post("editing", field);
  center.post("editing", field.get());  // a raw pointer to the same object matches too
  center.post("editing");
  EXPECT_EQ(calls, (std::vector<std::string>{"any", "filtered", "any", "filtered", "any", "any"}));
}

TEST_F(NotificationCenterTest, SenderThatIsNoObjectAddressIsRejected) {
  EXPECT_THROW(center.addObserver(
                   &first, "n", [](const Notification&) {}, std::any(5)),
               std::invalid_argument);
}

TEST_F(NotificationCenterTest, ATypedNameHandsItsObserversThePayloadAndItsUserInfo) {
  constexpr NotificationOf<std::int64_t> changed{"NotiChanged"};
  std::vector<std::int64_t> ids;
  center.addObserver(&first, changed, [&](std::int64_t id) { ids.push_back(id); });
  center.addObserver(&second, changed, [&](std::int64_t id, const Value& userInfo) {
    calls.push_back(std::to_string(id) + ":" + userInfo["owner"].get<std::string>());
  });

  center.post(changed, 7, Value{{"owner", "15"}});
  center.post("NotiChanged", std::string("7"));  // an untyped post of the name reaches no typed observer
  center.removeObserver(&first, changed);
  center.post(changed, 8, Value{{"owner", ""}});

  EXPECT_EQ(ids, std::vector<std::int64_t>{7});
  EXPECT_EQ(calls, (std::vector<std::string>{"7:15", "8:"}));
}

TEST_F(NotificationCenterTest, DefaultCenterIsOneForTheProcess) {
  EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

}  // namespace
}  // namespace kit
