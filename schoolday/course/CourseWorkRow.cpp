/*
 * Measures a task row from the task alone. Text heights come from wrapping with the system font,
 * and picture blocks from rows of three square thumbnails. Each part's top is the running sum of
 * the parts above it. `revision` combines the content, picture list and reply, the same task
 * fields the layout reads.
 */
#include "schoolday/course/CourseWorkRow.h"

#include <cmath>
#include <string>
#include <vector>

#include "feeds/FeedsApi.h"
#include "kit/gfx/Font.h"
#include "schoolday/course/CourseWork.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "widgets/RowRevision.h"
#include "widgets/WrappedText.h"

namespace {

double measuredWorkText(const std::string& text, int fontSize, double width) {
  return wrappedTextHeight(text, kit::Font::system(fontSize), width);
}

// The height rows of three square thumbnails take, (side + 10) a row.
double thumbnailsHeight(const std::vector<std::string>& pictures, double side) {
  // Seven pictures at side 90 give ceil(7/3) = 3 rows, so 3 * 100 = 300; no pictures give 0.
  return std::ceil(static_cast<double>(pictures.size()) / 3) * (side + 10);
}

}  // namespace

CourseWorkRow::Layout CourseWorkRow::layout(const CourseWork& work, double width) {
  // Every inner width below is taken from w, the row width less 40.
  const double w = width - 40;
  Layout layout;
  layout.width = width;
  layout.contentHeight = measuredWorkText(work.content(), taskFontSize, w - 30);
  const auto answer = SchoolWeekApi::homeworkAnswer(work.replay());
  // The 10 above the text, the 10 below it and 25 more, plus 6 only when there is no answer. For
  // example, text 40 tall with no answer gives 10+40+10+6+25 = 91.
  layout.taskPicturesTop = 10 + layout.contentHeight + 10 + (answer ? 0 : 6) + 25;
  double y = layout.taskPicturesTop + thumbnailsHeight(FeedsApi::mediaPaths(work.piclist()), (w - 46) / 3);
  if (answer) {
    layout.answerTop = y;
    const std::string& text = answer->hand_content;
    layout.answerTextHeight = text.empty() ? 0 : measuredWorkText(text, answerFontSize, w - 50);
    // With no answer text, the pictures start at 31 and the box is 31 before them. With text 18
    // tall, they start at 31+18+6 = 55 and the box is 37+18 = 55 plus its pictures.
    layout.answerPicturesTop = text.empty() ? 31 : 31 + layout.answerTextHeight + 6;
    layout.answerHeight =
        (text.empty() ? 31 : 37 + layout.answerTextHeight) + thumbnailsHeight(answer->pictures, (w - 66) / 3);
    y += layout.answerHeight + 10;
    if (work.isReviewed()) {
      layout.reviewTop = y;
      layout.reviewHeight = measuredWorkText(reviewText(*answer), answerFontSize, w - 30);
      // The review takes 26 above its text and 3 below. The card then ends 5 under the last part,
      // and the row is 40 taller than the card.
      y += 26 + layout.reviewHeight + 3;
    }
  }
  layout.cardHeight = y + 5;
  layout.height = layout.cardHeight + 40;
  return layout;
}

std::size_t CourseWorkRow::revision(const CourseWork& work) {
  return RowRevision().add(work.content()).add(work.piclist()).add(work.replay()).value();
}

std::string CourseWorkRow::reviewText(const HomeworkAnswer& answer) {
  return answer.teacher_name + "：" + answer.comment;
}
