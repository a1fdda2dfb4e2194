#pragma once

#include <cstddef>
#include <functional>
#include <string>

class CourseWork;
struct HomeworkAnswer;

// One task of the task page: its day, its text and pictures, and the user's answer with its
// review once given. Measured from the task alone.
class CourseWorkRow {
 public:
  static constexpr int taskFontSize = 15;
  static constexpr int answerFontSize = 13;

  struct Actions {
    std::function<void()> submit;                  // "写作业"
    std::function<void()> deleteAnswer;            // the answer's delete button
    std::function<void(std::size_t)> taskPhoto;    // a picture of the task
    std::function<void(std::size_t)> answerPhoto;  // a picture of the answer
  };

  // Where the row's parts go at a width, its texts measured; tops are in the card, the answer's
  // pictures' in the answer's box.
  struct Layout {
    double width = 0;
    double contentHeight = 0;
    double taskPicturesTop = 0;
    double answerTop = 0;
    double answerTextHeight = 0;
    double answerPicturesTop = 0;
    double answerHeight = 0;
    double reviewTop = 0;
    double reviewHeight = 0;
    double cardHeight = 0;
    double height = 0;
  };

  static Layout layout(const CourseWork& work, double width);
  // What the layout reads of the task and its answer.
  static std::size_t revision(const CourseWork& work);
  // The teacher's name and comment under a reviewed answer.
  static std::string reviewText(const HomeworkAnswer& answer);

 private:
  CourseWorkRow() = delete;
};
