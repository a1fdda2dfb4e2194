#include <gtest/gtest.h>

#include "core/helpers/UploadSubmission.h"

namespace {

class UploadSubmissionTest : public ::testing::Test {
 protected:
  UploadSubmission submission{{[this] { ++posts; }, [this] { ++alerts; }}};
  int posts = 0;
  int alerts = 0;
};

TEST_F(UploadSubmissionTest, UploadsFinishingOutOfOrderPostOnceWhenAllAreIn) {
  const int first = submission.begin(3);
  submission.uploadFinished(first, true);
  submission.uploadFinished(first, true);
  EXPECT_EQ(posts, 0);
  submission.uploadFinished(first, true);
  EXPECT_EQ(posts, 1);
  submission.uploadFinished(first, true);  // a stray completion posts nothing more
  EXPECT_EQ(posts, 1);
}

TEST_F(UploadSubmissionTest, AFailedRoundAlertsOnceAndItsLateUploadsCountForNothing) {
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

TEST_F(UploadSubmissionTest, WithoutPhotosTheFormIsPostedAtOnce) {
  submission.begin(0);
  EXPECT_EQ(posts, 1);
}

}  // namespace
