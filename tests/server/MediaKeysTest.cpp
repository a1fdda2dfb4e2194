/*
 * Unit tests for three media helpers, run without a service: MediaFolder::isValidKey decides which
 * object keys may name files, uploaderOf reads the account stamped into an upload key, and
 * ThumbnailStyle turns a style name and a source size into a thumbnail size.
 */
#include <gtest/gtest.h>

#include <optional>

#include "server/media/MediaFolder.h"
#include "server/media/ThumbnailStyle.h"
#include "server/media/UploadRights.h"

namespace {

TEST(MediaKeysTest, OnlyPlainRelativeKeysNameFiles) {
  // x/...txt is accepted, so dots are refused only as whole . or .. segments.
  for (const std::string key : {"grow-up/2024-05-01/1714550000i0.jpg", "a", "seed/avatar/u_1.png", "x/...txt"}) {
    EXPECT_TRUE(school::MediaFolder::isValidKey(key)) << key;
  }
  // Refused keys: empty, absolute, containing parent, current or empty segments, a trailing slash,
  // a space, a backslash, an @ style suffix, a 513-character key and an embedded NUL.
  const std::vector<std::string> refused = {"",
                                            "/etc/passwd",
                                            "a/../b",
                                            "..",
                                            "a//b",
                                            "a/",
                                            "./a",
                                            "a b.jpg",
                                            "a\\b",
                                            "photo.jpg@100w_2o",
                                            std::string(513, 'a'),
                                            std::string("a\0b", 3)};
  for (const auto& key : refused) {
    EXPECT_FALSE(school::MediaFolder::isValidKey(key)) << key;
  }
}

// A stamped key is folder/date/seconds-account-rest. The account is the number between the first
// two hyphens of the file name; it must be positive, in an upload folder and at exactly that
// depth. For example, 1714550000-5-4b1e-77aa-0e3fi1.jpg gives 5 even though more hyphens follow.
TEST(MediaKeysTest, AnUploadKeyBelongsToTheAccountItIsStampedWith) {
  const struct {
    const char* key;
    std::optional<school::RecordId> uploader;
  } cases[] = {
      {"grow-up/2024-05-01/1714550000-5-a1b2c3i0.jpg", 5},
      {"kid/2024-05-01/1714550000-12-a1b2c3i0.jpg", 12},
      {"app-feedback/2024-05-01/1714550000-5-4b1e-77aa-0e3fi1.jpg", 5},
      {"grow-up/2024-05-01/1714550000i0.jpg", std::nullopt},            // no stamp
      {"grow-up/2024-05-01/1714550000-x5-a1i0.jpg", std::nullopt},      // not an account
      {"grow-up/2024-05-01/1714550000-0-a1i0.jpg", std::nullopt},       // no account is 0
      {"seed/sign/1714550000-5-a1i0.jpg", std::nullopt},                // not an upload folder
      {"grow-up/2024-05-01/more/1714550000-5-a1i0.jpg", std::nullopt},  // not the form's depth
      {"seed/kindergarten/logo1.jpg", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(school::uploaderOf(c.key), c.uploader) << c.key;
  }
}

TEST(MediaKeysTest, ThumbnailSizesCoverTheBoxOrMeetTheWidthWithoutEnlarging) {
  struct Case {
    std::string style;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
  };
  // 1e styles scale to cover the box and keep the aspect ratio, so 800x600 in a 200 box scales by
  // 200/600 to 267x200. 100w scales to width 100, giving 100x75. Nothing is enlarged: 3000x300 and
  // 150x900 already cover their boxes, and 50x40 stays at 50x40.
  const std::vector<Case> cases = {
      {"200h_200w_1e_2o", 800, 600, 267, 200},
      {"200h_200w_1e_2o", 600, 800, 200, 267},
      {"300h_300w_1e_2o", 3000, 300, 3000, 300},
      {"100w_2o", 800, 600, 100, 75},
      {"100w_2o", 50, 40, 50, 40},
      {"200h_200w_1e_2o", 150, 900, 150, 900},
  };
  for (const auto& c : cases) {
    const auto style = school::ThumbnailStyle::named(c.style);
    ASSERT_TRUE(style.has_value()) << c.style;
    const auto size = style->sizeFor(c.width, c.height);
    EXPECT_EQ(size.width, c.expectedWidth) << c.style << " " << c.width << "x" << c.height;
    EXPECT_EQ(size.height, c.expectedHeight) << c.style << " " << c.width << "x" << c.height;
  }
  // A height-only style is not a known name, so named() returns no value.
  EXPECT_FALSE(school::ThumbnailStyle::named("100h_2o").has_value());
}

}  // namespace
