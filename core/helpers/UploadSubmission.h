#pragma once

#include <cstddef>
#include <functional>

// Counts the photo uploads of a form that posts once its photos are up (a task answer, a growth
// record, feedback). Each tap on send starts a new, numbered submission; an upload's completion
// counts only for the submission that started it, and only while that one has neither failed nor
// finished, so a failed round's late uploads never count toward the next and the form is posted
// once. Main thread only: completions hop here first.
class UploadSubmission {
 public:
  struct Events {
    std::function<void()> allUploaded;   // once per submission: post the form
    std::function<void()> uploadFailed;  // once per submission, at its first failed upload
  };

  explicit UploadSubmission(Events events) : events_(std::move(events)) {}

  // Starts a submission of `photos` uploads and answers its number; without photos it is
  // complete at once.
  int begin(std::size_t photos);
  void uploadFinished(int submission, bool succeeded);

 private:
  Events events_;
  int number_ = 0;
  std::size_t expected_ = 0;
  std::size_t finished_ = 0;
  bool settled_ = true;
};
