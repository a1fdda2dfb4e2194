/*
 * Builds the one row drawn for a week published as pictures. It reads the remark and picture paths
 * from the week's first entry and passes them, with the week's Monday, to the shared picture-week
 * row, whose thumbnail taps open the photo browser at the tapped index.
 */
#include "schoolday/week/PictureWeekRow.h"

#include <cstddef>
#include <utility>

#include "kit/ui/View.h"
#include "kit/ui/ViewController.h"
#include "schoolday/week/SchedulePhotos.h"
#include "schoolday/week/SchoolWeekApi.h"
#include "schoolday/week/WeekRows.h"
#include "schoolday/week/WeekSchedule.h"

std::shared_ptr<kit::View> PictureWeekRow::build(const WeekSchedule& week, double width,
                                                 const std::string& thumbnailSuffix,
                                                 std::weak_ptr<kit::ViewController> screen) {
  // front() needs the week to hold at least one row, so this is only called for a week with rows.
  const PictureWeek pictures = SchoolWeekApi::pictureWeek(week.rows().front());
  return WeekRows::pictureWeek(pictures, week.monDay(), width, thumbnailSuffix,
                               [screen = std::move(screen), paths = pictures.pictures](std::size_t index) {
                                 if (auto shown = screen.lock()) SchedulePhotos::show(shown, paths, index);
                               });
}
