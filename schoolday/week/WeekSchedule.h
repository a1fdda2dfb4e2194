#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "kit/foundation/Value.h"

namespace kit {
class Row;
}

// The week a schedule screen (courses or menus) shows, and the replies it takes in. A reply is
// drawn and cached only under the week it asked for: with two quick week steps, the first
// week's late reply is cached as that week's and leaves the week on screen alone.
class WeekSchedule {
 public:
  // The week cache of the schedule (CourseModel's or FoodModel's operations).
  struct Cache {
    void (*save)(const kit::Value& rows, long offset, long flag);
    std::shared_ptr<kit::Row> (*find)(long offset);
  };

  explicit WeekSchedule(Cache cache) : cache_(cache) {}

  long page() const { return page_; }
  const kit::Value& rows() const { return rows_; }
  const std::string& monDay() const { return monDay_; }
  long type() const { return type_; }
  // A week published as pictures is drawn as one row from its first entry, not as day rows.
  bool isPictureWeek() const { return type_ == picturesType; }
  // The rows the week draws: none without rows, one for a picture week, else a row a day.
  std::size_t rowCount() const;

  // Moves to the week `offset` and shows its cached copy, or nothing; answers whether it had one.
  bool showWeek(long offset);
  // Takes an accepted reply to the request for week `offset`: caches its rows under that week and
  // shows them when it is still the week shown. Answers whether it is.
  bool takeReply(long offset, const kit::Value& reply);

 private:
  // The layouts a week is published in ("type").
  static constexpr long dayRowsType = 0;
  static constexpr long picturesType = 1;

  Cache cache_;
  long page_ = 0;
  kit::Value rows_ = kit::Value::array();
  std::string monDay_;
  long type_ = 0;
};
