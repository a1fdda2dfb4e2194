/*
 * Checks that the store file, and every file in the folder sharing its name prefix, is readable
 * and writable by the owner alone, with mode 0600. This must hold even under a umask of 022, which
 * would leave new files readable by group and others. It also checks that reopening a store whose
 * file was made readable again tightens it back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "kit/data/Store.h"
#include "tests/kit/data/StoreFixture.h"

namespace kit::test {
namespace {

namespace fs = std::filesystem;

using PrivateStoreFileTest = StoreFixture;

TEST_F(PrivateStoreFileTest, TheStoreAndItsJournalAreTheOwnersAloneWhateverTheUmask) {
  // A umask of 022 would give new files mode 0644 unless the store sets the mode itself; the
  // previous umask is put back after.
  const mode_t previous = ::umask(022);
  {
    auto store = openStore();
    insertPost(*store, 1, "7", "1", "7", "0", "2024-01-01");
    ASSERT_TRUE(store->save());
  }
  // A store left readable by an older version is tightened when opened.
  fs::permissions(storePath(),
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  openStore();
  ::umask(previous);

  int checked = 0;
  for (const auto& entry : fs::directory_iterator(folder())) {
    // A prefix match with rfind at position 0 covers the journal and any other side files beside
    // the store.
    if (entry.path().filename().string().rfind("mr_pomaru412.sqlite", 0) != 0) continue;
    ++checked;
    EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
  }
  // At least the store file itself must have been found and checked.
  EXPECT_GE(checked, 1);
}

}  // namespace
}  // namespace kit::test
