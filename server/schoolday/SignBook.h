#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/foundation/Result.h"
#include "server/schoolday/SignRecords.h"

namespace kit {
class EntityDescription;
}

namespace school {

class SchoolDatabase;

// Everything the attendance routes store about a kindergarten's days.
struct SignSeedData {
  std::vector<GateSign> signs;
  std::vector<CardSwipe> swipes;
  std::vector<LeaveRequest> leaves;
  std::vector<PickupReport> pickups;
  std::vector<DayRemark> remarks;
};

// One page of a list and how many pages the whole list has.
template <typename Record>
struct RecordPage {
  std::vector<Record> rows;
  long long totalPages = 0;
};

class SignBook {
 public:
  static constexpr long long kPageSize = 10;

  explicit SignBook(SchoolDatabase& database);
  ~SignBook();
  SignBook(const SignBook&) = delete;
  SignBook& operator=(const SignBook&) = delete;

  bool isEmpty() const;
  kit::Result<void> insert(const SignSeedData& data);

  // Days are "yyyy-MM-dd" texts, so that a span of days is a span of texts.
  std::vector<GateSign> signsOf(RecordId kidId, const std::string& firstDay, const std::string& lastDay) const;
  // The first sign-in of each child on a day, earliest first.
  std::vector<GateSign> firstSignInsOn(const std::string& day) const;
  // The child's card swipes up to a day, newest first; pages counted from 0.
  RecordPage<CardSwipe> swipesUntil(RecordId kidId, const std::string& lastDay, long long page) const;

  // Newest first; pages counted from 1.
  RecordPage<LeaveRequest> leavesOf(RecordId kidId, long long page) const;
  std::vector<LeaveRequest> leavesOverlapping(RecordId kidId, const std::string& firstDay,
                                              const std::string& lastDay) const;
  kit::Result<LeaveRequest> addLeave(LeaveRequest leave);

  RecordPage<PickupReport> pickupsOf(RecordId kidId, long long page) const;
  std::vector<PickupReport> pickupsBetween(RecordId kidId, const std::string& firstDay,
                                           const std::string& lastDay) const;
  kit::Result<PickupReport> addPickup(PickupReport pickup);

  std::vector<DayRemark> remarksBetween(RecordId kidId, const std::string& firstDay, const std::string& lastDay) const;

  // The tables it keeps.
  static std::vector<const kit::EntityDescription*> tables();

 private:
  SchoolDatabase& database_;
};

}  // namespace school
