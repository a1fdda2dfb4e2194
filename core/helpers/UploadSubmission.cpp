#include "core/helpers/UploadSubmission.h"

int UploadSubmission::begin(std::size_t photos) {
  ++number_;
  expected_ = photos;
  finished_ = 0;
  settled_ = false;
  if (photos == 0) {
    settled_ = true;
    if (events_.allUploaded) events_.allUploaded();
  }
  return number_;
}

void UploadSubmission::uploadFinished(int submission, bool succeeded) {
  if (submission != number_ || settled_) return;
  if (!succeeded) {
    settled_ = true;
    if (events_.uploadFailed) events_.uploadFailed();
    return;
  }
  if (++finished_ < expected_) return;
  settled_ = true;
  if (events_.allUploaded) events_.allUploaded();
}
