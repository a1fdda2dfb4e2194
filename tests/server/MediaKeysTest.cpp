#include <gtest/gtest.h>

#include "server/MediaFolder.h"
#include "server/ThumbnailStyle.h"

namespace {

TEST(MediaKeysTest, OnlyPlainRelativeKeysNameFiles) {
  for (const std::string key : {"grow-up/2024-05-01/1714550000i0.jpg", "a", "seed/avatar/u_1.png", "x/...txt"}) {
    EXPECT_TRUE(school::MediaFolder::isValidKey(key)) << key;
  }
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

TEST(MediaKeysTest, ThumbnailSizesCoverTheBoxOrMeetTheWidthWithoutEnlarging) {
  struct Case {
    std::string style;
    int width;
    int height;
    int expectedWidth;
    int expectedHeight;
  };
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
  EXPECT_FALSE(school::ThumbnailStyle::named("100h_2o").has_value());
}

}  // namespace
