#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schoolday/AnswerSubmission.h"
#include "schoolday/SchoolWeekApi.h"

namespace {

class AnswerSubmissionTest : public ::testing::Test {
 protected:
  AnswerSubmission submission{{[this] { ++posts; }, [this] { ++alerts; }}};
  int posts = 0;
  int alerts = 0;
};

TEST_F(AnswerSubmissionTest, UploadsFinishingOutOfOrderPostOnceWhenAllAreIn) {
  const int first = submission.begin(3);
  submission.uploadFinished(first, true);
  submission.uploadFinished(first, true);
  EXPECT_EQ(posts, 0);
  submission.uploadFinished(first, true);
  EXPECT_EQ(posts, 1);
  submission.uploadFinished(first, true);  // a stray completion posts nothing more
  EXPECT_EQ(posts, 1);
}

TEST_F(AnswerSubmissionTest, AFailedRoundAlertsOnceAndItsLateUploadsCountForNothing) {
  const int first = submission.begin(3);
  submission.uploadFinished(first, true);
  submission.uploadFinished(first, false);
  submission.uploadFinished(first, false);
  EXPECT_EQ(alerts, 1);

  const int second = submission.begin(3);
  EXPECT_NE(second, first);
  submission.uploadFinished(second, true);
  submission.uploadFinished(first, true);  // the failed round's last upload arrives late
  submission.uploadFinished(second, true);
  EXPECT_EQ(posts, 0);
  submission.uploadFinished(second, true);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(alerts, 1);
}

TEST_F(AnswerSubmissionTest, WithoutPhotosTheAnswerIsPostedAtOnce) {
  submission.begin(0);
  EXPECT_EQ(posts, 1);
}

TEST(AddworkTest, PhotosTravelAsOneCompactListInPhotoOrderAndOnlyWhenThereAreAny) {
  const auto without = SchoolWeekApi::addwork(" \n做完了\n ", "12", {});
  EXPECT_EQ(without.path, "/Course/addwork");
  EXPECT_EQ(without.params, kit::Value({{"hand_content", "做完了"}, {"homework_id", "12"}, {"res_type", "0"}}));

  const auto with = SchoolWeekApi::addwork("做完了", "12", {"k-course/a/1i0.jpg", "k-course/a/1i1.jpg"});
  EXPECT_EQ(with.params.value("reslist", ""), R"(["k-course/a/1i0.jpg","k-course/a/1i1.jpg"])");
}

}  // namespace
