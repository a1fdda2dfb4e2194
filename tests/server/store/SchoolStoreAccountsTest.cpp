/*
 * Checks that SchoolStore's in-memory account copies are not left stale by a write. The fixture
 * seeds one account through a RefusingDatabase. Each entry in kWrites first reads that account by
 * id, phone and messaging name so each lookup is cached. It then changes the account, and the same
 * three reads must show the change. When a write renames the messaging account, the old name must
 * stop finding the account, and it is set back before the next write.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "server/store/SchoolStore.h"
#include "tests/server/RefusingDatabase.h"

namespace school {
namespace {

// Accounts are kept in memory once read: every write of one must be seen by the next read, by
// each key an account is looked up by.
class SchoolStoreAccountsTest : public RefusingDatabase {
 protected:
  SchoolStoreAccountsTest() : RefusingDatabase("school-store-accounts-test") {
    Account account;
    account.id = 1;
    account.account = "13800000001";
    account.passwordHash = "old-hash";
    account.nickname = "old nickname";
    account.easemobUsername = "pmr1";
    account.easemobPassword = "old-password";
    SchoolSeed seed;
    seed.accounts = {account};
    EXPECT_TRUE(store.insertSeed(seed));
  }

  // Reads the account by each key, as requests do, so that each is kept.
  std::optional<Account> readByEveryKey(const std::string& messagingName) const {
    const auto byId = store.accountById(1);
    const auto byPhone = store.accountByPhone("13800000001");
    const auto byName = store.accountByMessagingName(messagingName);
    // Any lookup that misses gives nullopt, so the callers' ASSERTs fail on whichever key lost the
    // account; the nickname checks catch copies that disagree between keys.
    if (!byId || !byPhone || !byName) return std::nullopt;
    EXPECT_EQ(byId->nickname, byPhone->nickname);
    EXPECT_EQ(byId->nickname, byName->nickname);
    return byId;
  }

  // Built from the base class's database; as a member it exists before the constructor body seeds
  // it.
  SchoolStore store{*database};
};

// One kind of account write: the change to make, the check on the account read back afterwards,
// and the messaging name the account answers to after it.
struct AccountWrite {
  const char* name;
  std::function<kit::Result<void>(SchoolStore&)> write;
  std::function<void(const Account&)> expectWritten;
  // Only a write that renames the messaging account sets anything other than the seeded name.
  std::string messagingNameAfter = "pmr1";
};

const AccountWrite kWrites[] = {
    {"password", [](SchoolStore& store) { return store.setPasswordHash(1, "new-hash"); },
     [](const Account& account) { EXPECT_EQ(account.passwordHash, "new-hash"); }},
    {"messaging account", [](SchoolStore& store) { return store.setMessagingAccount(1, "pmr9", "new-password"); },
     [](const Account& account) { EXPECT_EQ(account.easemobPassword, "new-password"); }, "pmr9"},
    {"own profile",
     [](SchoolStore& store) {
       OwnProfile profile;
       profile.nickname = "new nickname";
       return store.setOwnProfile(1, profile);
     },
     [](const Account& account) { EXPECT_EQ(account.nickname, "new nickname"); }},
};

TEST_F(SchoolStoreAccountsTest, EveryWriteOfAnAccountIsReadByEveryKey) {
  // The writes run in order against the one seeded account, so each starts from what the previous
  // one left.
  for (const auto& change : kWrites) {
    SCOPED_TRACE(change.name);
    const auto before = readByEveryKey("pmr1");
    ASSERT_TRUE(before);
    ASSERT_TRUE(change.write(store));
    const auto after = readByEveryKey(change.messagingNameAfter);
    ASSERT_TRUE(after);
    change.expectWritten(*after);
    // After a rename the old name must find nothing; the name is then set back to pmr1 with the
    // earlier password so the next write's reads by "pmr1" still work.
    if (change.messagingNameAfter != "pmr1") {
      EXPECT_FALSE(store.accountByMessagingName("pmr1")) << "the old name is kept";
      ASSERT_TRUE(store.setMessagingAccount(1, "pmr1", before->easemobPassword));
    }
  }
}

}  // namespace
}  // namespace school
