/*
 * Checks that indexes declared in an EntityDescription reach the SQLite file. queryPlan returns
 * the plan lines for a fetch. Each case looks for the expected index and for the absence of a full
 * scan or a separate sort. A file written without indexes gains them when reopened with the
 * indexed description and keeps its rows. An index naming an undeclared attribute, or none, stops
 * the process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/data/FetchRequest.h"
#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

// A chat message, looked up by conversation newest first and by sender; never by its text.
const EntityDescription& messageEntity() {
  // The third argument lists the indexes: one on (conversation, time) and one on sender alone,
  // while body has none.
  static const EntityDescription entity("Message",
                                        {{"conversation", AttributeType::text},
                                         {"time", AttributeType::date},
                                         {"sender", AttributeType::text},
                                         {"body", AttributeType::text}},
                                        {{{"conversation", "time"}}, {{"sender"}}});
  return entity;
}

// The same entity as an older version declared it, before it had indexes.
const EntityDescription& unindexedMessageEntity() {
  // Same name and columns, all text and unindexed, so opening the file later with messageEntity
  // must add the indexes.
  static const EntityDescription entity =
      EntityDescription::withTextAttributes("Message", {"conversation", "time", "sender", "body"});
  return entity;
}

// Joins the plan lines with newlines so a single find can search all of them.
std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\n";
  return text;
}

class IndexTest : public StoreFixture {
 protected:
  static void seedMessages(Store& store, const EntityDescription& entity) {
    // Fifty rows: conversation cycles c0 to c4 (ten rows each) and sender cycles u0 to u6. u3
    // takes i = 3, 10, 17, 24, 31, 38 and 45, which is seven rows. Time is never set.
    for (int i = 0; i < 50; ++i) {
      auto row = store.insert(entity);
      row->setText("conversation", "c" + std::to_string(i % 5));
      row->setText("sender", "u" + std::to_string(i % 7));
      row->setText("body", "hello " + std::to_string(i));
    }
    ASSERT_TRUE(store.save());
  }
};

TEST_F(IndexTest, IndexedFetchesFindTheirRowsThroughTheIndex) {
  auto store = openStore();
  seedMessages(*store, messageEntity());
  struct Case {
    const char* name;
    FetchRequest request;
    std::string planHas;
    std::string planLacks;
  };
  // "TEMP B-TREE" would mean a separate sort step; the (conversation, time) index already yields
  // the rows newest first.
  const Case cases[] = {
      {"newest of a conversation",
       FetchRequest(messageEntity()).where({"conversation == %@", "c1"}).sortBy("time", false).limit(10),
       "USING INDEX Message(conversation,time)", "TEMP B-TREE"},
      {"a conversation in a time range",
       FetchRequest(messageEntity()).where({"conversation == %@ AND time > %@", "c1", 100.0}),
       "USING INDEX Message(conversation,time)", "SCAN"},
      {"by sender", FetchRequest(messageEntity()).where({"sender == %@", "u3"}), "USING INDEX Message(sender)", "SCAN"},
      // The plan is what tells the indexed fetches apart: a fetch by an unindexed column reads everything.
      {"by text", FetchRequest(messageEntity()).where({"body == %@", "hello 3"}), "SCAN Message", "USING INDEX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string plan = joined(store->queryPlan(c.request));
    EXPECT_NE(plan.find(c.planHas), std::string::npos) << plan;
    EXPECT_EQ(plan.find(c.planLacks), std::string::npos) << plan;
  }

  // Rows deleted but not yet saved are left out without giving up the index.
  store->deleteRow(store->fetch(FetchRequest(messageEntity()).where({"sender == %@", "u3"})).front());
  const std::string plan = joined(store->queryPlan(FetchRequest(messageEntity()).where({"sender == %@", "u3"})));
  EXPECT_NE(plan.find("USING INDEX Message(sender)"), std::string::npos) << plan;
  // Seven minus the unsaved deletion gives 6, even though the fetch still goes through the sender
  // index.
  EXPECT_EQ(store->fetch(FetchRequest(messageEntity()).where({"sender == %@", "u3"})).size(), 6u);
}

TEST_F(IndexTest, AnOlderFileGainsTheIndexesAndKeepsItsRows) {
  {
    auto store = openStore();
    seedMessages(*store, unindexedMessageEntity());
  }
  auto store = openStore();
  const auto bySender = FetchRequest(messageEntity()).where({"sender == %@", "u3"});
  EXPECT_NE(joined(store->queryPlan(bySender)).find("USING INDEX Message(sender)"), std::string::npos);
  // Seven u3 rows, as seeded, and all 50 rows survive the upgrade.
  EXPECT_EQ(store->fetch(bySender).size(), 7u);
  EXPECT_EQ(store->count(messageEntity()), 50u);
}

TEST_F(IndexTest, AnIndexOfAnUndeclaredAttributeIsAProgrammingError) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_DEATH(EntityDescription("Message", {{"sender", AttributeType::text}}, {{{"sent_at"}}}),
               "no attribute \"sent_at\"");
  // One index whose attribute list is empty.
  EXPECT_DEATH(EntityDescription("Message", {{"sender", AttributeType::text}}, {{{}}}), "names no attribute");
}

}  // namespace
}  // namespace kit::test
