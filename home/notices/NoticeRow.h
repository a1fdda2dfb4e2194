#pragma once

#include <memory>
#include <string>

class NoticeModel;

namespace kit {
class View;
}

// One row of the notice list: the date badge on a timeline, publisher, title, time and read state.
class NoticeRow {
 public:
  // The row's container at (0, 0, width, its height); `today` is "yyyy-MM-dd".
  static std::shared_ptr<kit::View> build(const NoticeModel& notice, double width, const std::string& today);

 private:
  NoticeRow() = delete;
};
