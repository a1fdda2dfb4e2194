/*
 * Reads the image names listed one per line in resources/images/NAMES.txt, skipping blank lines.
 * It checks that each name is listed once and loads through kit::Image::named as a scale-2 image
 * with a positive width and height.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/foundation/Bundle.h"
#include "kit/gfx/Image.h"

namespace {

std::vector<std::string> listedNames() {
  std::vector<std::string> names;
  std::ifstream list(kit::Bundle::resourcePath() / "images" / "NAMES.txt");
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) names.push_back(line);
  }
  return names;
}

TEST(BundleImagesTest, EveryListedNameLoadsAtScaleTwo) {
  const std::vector<std::string> names = listedNames();
  // An unreadable list also yields no names, so this assertion stops the test instead of letting
  // the loop pass with nothing checked.
  ASSERT_FALSE(names.empty()) << "resources/images/NAMES.txt is missing or empty";
  std::set<std::string> seen;
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(seen.insert(name).second) << "listed twice";
    const std::shared_ptr<kit::Image> image = kit::Image::named(name);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->scale(), 2);
    EXPECT_GT(image->size().width, 0);
    EXPECT_GT(image->size().height, 0);
  }
}

}  // namespace
