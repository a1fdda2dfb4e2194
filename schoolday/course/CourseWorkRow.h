#pragma once

#include <cstddef>
#include <functional>
#include <memory>

namespace kit {
class View;
}
class CourseWork;

// One task of the task page: its day, its text and pictures, and the user's answer with its
// review once given.
class CourseWorkRow {
 public:
  struct Actions {
    std::function<void()> submit;                  // "写作业"
    std::function<void()> deleteAnswer;            // the answer's delete button
    std::function<void(std::size_t)> taskPhoto;    // a picture of the task
    std::function<void(std::size_t)> answerPhoto;  // a picture of the answer
  };

  static std::shared_ptr<kit::View> build(const CourseWork& work, double width, const Actions& actions);

 private:
  CourseWorkRow() = delete;
};
