#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/server/UploadFixture.h"

namespace {

namespace fs = std::filesystem;

// The process's umask for a scope.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t previous_;
};

using UploadFolderTest = UploadFixture;

// The folders uploads make are the owner's alone whatever the umask, as the rest of the data
// folder; one an older service left open closes when an upload goes into it.
TEST_F(UploadFolderTest, FoldersUploadsMakeAreOwnerOnly) {
  const ScopedUmask openUmask(022);
  const fs::path media = dataFolder() / "media";
  fs::create_directories(media / "kid" / "2024-05-01");
  fs::permissions(media / "kid", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);

  const Upload upload = validUpload();
  std::vector<fs::path> folders = {media, media / "~incoming"};
  for (const std::string folder : {"p-account", "grow-up", "app-feedback", "k-course", "kid"}) {
    SCOPED_TRACE(folder);
    const std::string key = ownKey(folder, "a.jpg");
    ASSERT_EQ(put(key, "a photo", upload), 200);
    EXPECT_EQ(bytesOf(key), "a photo");
    folders.push_back(media / folder);
    folders.push_back(media / folder / "2024-05-01");
  }
  for (const auto& folder : folders) {
    SCOPED_TRACE(folder.string());
    EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all);
  }
  const auto served = get(ownKey("p-account", "a.jpg"));
  ASSERT_TRUE(served);
  EXPECT_EQ(served->body, "a photo");
  expectServiceStillAnswers();
}

}  // namespace
