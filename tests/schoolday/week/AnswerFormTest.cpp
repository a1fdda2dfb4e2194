/*
 * Checks the request SchoolWeekApi::addwork builds: the answer text trimmed, res_type "0", and a
 * JSON list of photo keys in photo order, but only when there are photos.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schoolday/week/SchoolWeekApi.h"

namespace {

TEST(AddworkTest, PhotosTravelAsOneCompactListInPhotoOrderAndOnlyWhenThereAreAny) {
  const auto without = SchoolWeekApi::addwork(" \n做完了\n ", "12", {});
  EXPECT_EQ(without.path, "/Course/addwork");
  EXPECT_EQ(without.params, kit::Value({{"hand_content", "做完了"}, {"homework_id", "12"}, {"res_type", "0"}}));

  const auto with = SchoolWeekApi::addwork("做完了", "12", {"k-course/a/1i0.jpg", "k-course/a/1i1.jpg"});
  EXPECT_EQ(with.params.value("reslist", ""), R"(["k-course/a/1i0.jpg","k-course/a/1i1.jpg"])");
}

}  // namespace
