/*
 * Exercises Store::save as the SQLite file sees it. A refused save must leave the file unchanged
 * and keep the changes pending, and a killed save must leave the previous rows. Text columns must
 * read values another program wrote, an older file must take new attributes, and LockedStore must
 * let several threads use one store. executeBeside and fresh Store::open calls reach the file
 * through connections of their own, so they see only committed data.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "kit/data/LockedStore.h"
#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

using SaveTest = StoreFixture;

// Runs SQL on the store file through a connection of its own, as another program would.
void executeBeside(const std::string& path, const std::string& sql) {
  sqlite3* connection = nullptr;
  // An ASSERT_ in a void helper returns from the helper only; the calling test carries on.
  ASSERT_EQ(sqlite3_open(path.c_str(), &connection), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(connection);
}

TEST_F(SaveTest, FailedSaveWritesNothingAndKeepsTheChanges) {
  auto store = openStore();
  seedPosts(*store);
  // The third insert is refused, after the edit, the delete and two inserts went in.
  executeBeside(storePath(),
                "CREATE TRIGGER refuse BEFORE INSERT ON Post WHEN NEW.categ = 'refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
  auto edited = store->findFirstByAttribute(postEntity(), "id", 8);
  edited->setText("categ", "school");
  store->deleteRow(store->findFirstByAttribute(postEntity(), "id", 9));
  insertPost(*store, 60, "7", "class", "100", nullptr, "");
  insertPost(*store, 61, "7", "class", "100", nullptr, "");
  // The third insert, whose categ is 'refused', sets off the trigger.
  auto refused = insertPost(*store, 62, "7", "refused", "100", nullptr, "");

  const auto saved = store->save();
  ASSERT_FALSE(saved);
  // SQLite's reason, named after the entity whose write it refused.
  EXPECT_EQ(saved.error().domain, "SQLite");
  EXPECT_EQ(saved.error().description, "Post: refused");
  // The refused save leaves every change pending, so a later save can retry all of them.
  EXPECT_TRUE(store->hasChanges());
  EXPECT_TRUE(refused->isInserted());
  {
    // A separate store on the same file sees only committed rows: the five seeded posts, with post
    // 8 still "class".
    auto beside = Store::open(storePath());
    EXPECT_EQ(idsOf(beside->findAll(postEntity())), (std::vector<std::int64_t>{8, 9, 10, 30, 35}));
    EXPECT_EQ(beside->findFirstByAttribute(postEntity(), "id", 8)->text("categ"), "class");
  }

  executeBeside(storePath(), "DROP TRIGGER refuse");
  // With the trigger gone and the refused row's text changed, the retry writes all the kept
  // changes: 9 deleted, 60 to 62 added, and 8 renamed.
  refused->setText("categ", "class");
  ASSERT_TRUE(store->save());
  auto beside = Store::open(storePath());
  EXPECT_EQ(idsOf(beside->findAll(postEntity())), (std::vector<std::int64_t>{8, 10, 30, 35, 60, 61, 62}));
  EXPECT_EQ(beside->findFirstByAttribute(postEntity(), "id", 8)->text("categ"), "school");
}

// Another program may store any kind in a text column: it reads as text, and only NULL as unset.
TEST_F(SaveTest, TextColumnsReadWhatAnotherProgramWroteAsText) {
  openStore()->count(postEntity());  // makes the table
  // Each value has a different SQLite type from the column: integer 42 and real 2.5 in text
  // columns, an empty text, and NULL.
  executeBeside(storePath(),
                "INSERT INTO Post (id, mr_user, categ, account_id, is_album) VALUES (70, 42, '', 2.5, NULL)");
  auto store = Store::open(storePath());
  const auto row = store->findFirstByAttribute(postEntity(), "id", 70);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->text("mr_user"), "42");
  EXPECT_EQ(row->integer("mr_user"), 42);
  EXPECT_EQ(row->text("account_id"), "2.5");
  EXPECT_EQ(row->text("categ"), "");
  EXPECT_FALSE(row->isNull("categ")) << "an empty text is a value";
  EXPECT_TRUE(row->isNull("is_album"));
}

TEST_F(SaveTest, KilledSaveLeavesThePreviousRows) {
  {
    auto store = openStore();
    seedPosts(*store);
  }
  // In WAL mode SQLite writes pending pages to the store path with "-wal" appended.
  const std::string wal = storePath() + "-wal";
  // The large save runs in a child process so that the parent can SIGKILL it partway through.
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Store::open(storePath());
    const std::string filler(300, 'x');
    // 60000 posts with a 300-character filler make the transaction big enough to grow the WAL past
    // 4 MiB before it commits.
    for (int i = 0; i < 60000; ++i) insertPost(*store, 1000 + i, "7", "class", "100", nullptr, filler);
    store->saveOrKeepPending();
    // _exit ends the child without running destructors or the test framework's exit handling
    // copied from the parent.
    _exit(0);
  }
  // Killed once the transaction has spilled pages to the journal, well before it can commit.
  bool killed = false;
  // Polls about every millisecond, up to 60000 times, until the child is killed or ends by itself.
  for (int wait = 0; wait < 60000 && !killed; ++wait) {
    std::error_code error;
    // file_size with an error_code returns -1 cast to uintmax_t on failure, which is above the
    // limit, so the error must be checked too.
    if (std::filesystem::file_size(wal, error) > 4 * 1024 * 1024 && !error) killed = kill(child, SIGKILL) == 0;
    // If the child finishes on its own, it is reaped here, killed stays false, and the assertion
    // below fails with its message.
    if (waitpid(child, nullptr, WNOHANG) == child) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  int status = 0;
  if (killed) waitpid(child, &status, 0);
  ASSERT_TRUE(killed && WIFSIGNALED(status)) << "the save ended before it could be interrupted";

  auto store = openStore();
  // Reopening shows only the seeded rows, so no part of the killed transaction became visible.
  EXPECT_EQ(idsOf(store->findAll(postEntity())), (std::vector<std::int64_t>{8, 9, 10, 30, 35}));
  EXPECT_EQ(store->findFirstByAttribute(postEntity(), "id", 10)->text("add_time"), "2020-01-05");
}

TEST_F(SaveTest, NewAttributeKeepsTheRowsOfAnOlderFile) {
  static const EntityDescription before = EntityDescription::withTextAttributes("Member", {"id", "name"});
  // Same entity with two attributes added, one integer16 and one transformable.
  static const EntityDescription after("Member", {{"id", AttributeType::text},
                                                  {"name", AttributeType::text},
                                                  {"age", AttributeType::integer16},
                                                  {"tags", AttributeType::transformable}});
  {
    auto store = openStore();
    for (const char* name : {"Ann", "Bo"}) {
      auto row = store->insert(before);
      row->setText("id", name);
      row->setText("name", name);
    }
    ASSERT_TRUE(store->save());
  }
  {
    auto store = openStore();
    auto ann = store->findFirstByAttribute(after, "id", "Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->text("name"), "Ann");
    // Rows written before the attribute existed read it as null.
    EXPECT_TRUE(ann->isNull("age"));
    ann->setInteger("age", 5);
    ann->setValue("tags", Value::array({"red"}));
    ASSERT_TRUE(store->save());
  }
  auto store = openStore();
  EXPECT_EQ(store->count(after), 2u);
  // Only Ann has an age above 4; Bo's age is null.
  EXPECT_EQ(store->findFirst(after, {"age > %@", "4"})->text("name"), "Ann");
  EXPECT_EQ(store->findFirstByAttribute(after, "id", "Ann")->value("tags"), Value::array({"red"}));
}

TEST_F(SaveTest, LockedStoreServesSeveralThreads) {
  auto shared = LockedStore::open(storePath());
  ASSERT_NE(shared, nullptr);
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    // Four threads of 25 inserts each; ids thread * 100 + i never collide, and mr_user holds the
    // thread number.
    threads.emplace_back([&shared, thread] {
      for (int i = 0; i < 25; ++i) {
        // Each insert and its save run inside a single access call on the shared store.
        shared->access([&](Store& store) {
          insertPost(store, thread * 100 + i, std::to_string(thread), "class", "1", nullptr, "");
          EXPECT_TRUE(store.save());
        });
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // access returns the lambda's result; the integer 2 is matched against the text "2" in mr_user,
  // so only thread 2's 25 rows count.
  EXPECT_EQ(shared->access([](Store& store) { return store.count(postEntity(), {"mr_user == %@", 2}); }), 25u);
  EXPECT_EQ(shared->access([](Store& store) { return store.count(postEntity()); }), 100u);
}

}  // namespace
}  // namespace kit::test
