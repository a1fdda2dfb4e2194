/*
 * Builds demo attendance for a list of children, relative to a given moment. Every past school day
 * gets a gate sign-in and sign-out, and today gets sign-ins in a set order. The first child also
 * gets gate photos, card swipes, a remark, leave requests and pick-up reports. SeedMaker gathers
 * everything into one SignSeed in a single make call, and plant writes it only into an empty book
 * and hands back the pictures still to be drawn. The position constants index the list of past
 * school days, so the featured child's calendar shows absences, half days, a leave and a pick-up
 * at fixed places.
 */
#include "server/schoolday/SignSeed.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "kit/foundation/Calendar.h"
#include "kit/foundation/DateFormatter.h"
#include "server/SchoolError.h"
#include "server/schoolday/SignDays.h"

namespace school {
namespace {

// Dates are counted in seconds, as the day arithmetic below shows, so a minute is 60.
constexpr double kMinute = 60;
// Compared with calendar.weekday in schoolDays; these are the two values treated as the weekend.
constexpr int kSaturday = 7;
constexpr int kSunday = 1;
constexpr const char* kTeacherName = "李老师";
constexpr const char* kCardNo = "0012345678";

// Positions among the featured child's past school days.
constexpr std::size_t kAbsentDay = 4;
constexpr std::size_t kLeaveDay = 12;
// The featured child signs in but not out on these days, so the calendar shows "0" there.
constexpr std::array<std::size_t, 2> kSignInOnlyDays = {7, 18};
// The featured child signs out without a sign-in on this day, which also gives "0".
constexpr std::size_t kSignOutOnlyDay = 15;
constexpr std::size_t kPickupDay = 9;
constexpr std::size_t kRemarkDay = 6;

const std::array<const char*, 6> kLeaveReasons = {
    "孩子发烧了，在家休息一天", "家里有事，回老家两天", "带孩子去医院复查",
    "孩子感冒咳嗽，请假观察",   "全家外出旅行",         "孩子牙疼，去看牙医"};
const std::array<const char*, 4> kPickupPeople = {"刘爷爷", "刘奶奶", "王阿姨", "刘叔叔"};

// The school days from the first of last month up to today, and today even on a weekend.
std::vector<kit::Date> schoolDays(kit::Date now, const kit::Calendar& calendar) {
  // Goes back to the first of this month and then one more month, walks day by day up to but not
  // including today, skipping weekends, and finally appends today; the last element is therefore
  // today, and make treats all the others as past.
  const kit::Date today = calendar.startOfDay(now);
  auto first = calendar.components(today);
  first.day = 1;
  // If now falls on 15 March, the walk starts on 1 February.
  kit::Date day = calendar.addingMonths(calendar.date(first), -1);
  std::vector<kit::Date> days;
  for (; day < today; day = calendar.addingDays(day, 1)) {
    const int weekday = calendar.weekday(day);
    if (weekday != kSaturday && weekday != kSunday) days.push_back(day);
  }
  days.push_back(today);
  return days;
}

// A time of the day varied by a seed, so that the demo does not look printed.
kit::Date at(kit::Date day, int hour, int minute, std::size_t variation) {
  // Shifts the minute by variation mod 23 and adds (variation * 17) mod 60 seconds; variation 5 at
  // 7:40 gives 7:45 and 25 seconds.
  return day + hour * 3600 + (minute + static_cast<int>(variation % 23)) * kMinute +
         static_cast<double>((variation * 17) % 60);
}

std::string pictureKey(RecordId kidId, const std::string& day, const std::string& what) {
  return std::string(SignSeed::kPhotoFolder) + "/k" + std::to_string(kidId) + "/" + day + "-" + what + ".jpg";
}

class SeedMaker {
 public:
  SeedMaker(kit::Date now, const std::vector<Kid>& kids) : now_(now), kids_(kids) {}

  SignSeed make() {
    const auto days = schoolDays(now_, calendar_);
    // Today is dropped here, because addToday makes today's signs.
    const std::vector<kit::Date> past(days.begin(), days.end() - 1);
    for (std::size_t index = 0; index < kids_.size(); ++index) {
      const bool featured = index == 0;
      for (std::size_t position = 0; position < past.size(); ++position) {
        // The variation adds index * 5 so that classmates' times on the same day differ.
        addDay(kids_[index], past[position], position, featured, position + index * 5);
      }
    }
    addToday(days.back());
    // The featured records read past[kLeaveDay], the highest fixed position they use, so they need
    // more past days than that index.
    if (!kids_.empty() && past.size() > kLeaveDay) addFeaturedRecords(kids_.front(), past);
    return std::move(seed_);
  }

 private:
  void addDay(const Kid& kid, kit::Date day, std::size_t position, bool featured, std::size_t variation) {
    // Only the featured child's days have gaps, so that its calendar shows each mark.
    if (featured && (position == kAbsentDay || position == kLeaveDay)) return;
    // Other children always sign out; the featured child skips the sign-out only on the
    // sign-in-only days.
    const bool signsOut =
        !featured || std::find(kSignInOnlyDays.begin(), kSignInOnlyDays.end(), position) == kSignInOnlyDays.end();
    if (!featured || position != kSignOutOnlyDay) addGate(kid, "sign_in", at(day, 7, 40, variation), featured);
    // The sign-out uses variation * 3 so its minutes do not repeat the sign-in's.
    if (signsOut) addGate(kid, "sign_out", at(day, 16, 30, variation * 3), featured);
  }

  // Today's sign-ins, before now even when the service first starts early in the morning.
  void addToday(kit::Date today) {
    // The first sign-in is 7:35 today, pulled back to 40 minutes before now on an early start, but
    // never before midnight; with now at 6:00 it lands at 5:20.
    const kit::Date latest = std::max(today, now_ - 40 * kMinute);
    const kit::Date first = std::min(today + 7 * 3600 + 35 * kMinute, latest);
    // The demo parent's child arrives second, so the medals show around it.
    std::vector<std::size_t> order;
    for (std::size_t index = 0; index < kids_.size(); ++index) order.push_back(index);
    // Swapping makes child 1 rank first and the featured child 0 rank second.
    if (order.size() > 1) std::swap(order[0], order[1]);
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
      const Kid& kid = kids_[order[rank]];
      // Each rank comes 3 minutes and (rank * 7) mod 60 seconds after the one before, and only the
      // featured child gets a photo.
      addGate(kid, "sign_in", first + static_cast<double>(rank) * 3 * kMinute + static_cast<double>(rank * 7 % 60),
              order[rank] == 0);
    }
  }

  // Every call adds a gate sign; a photographed sign also adds a picture to draw, captioned with
  // the child's name, and a card swipe with the same picture key, while other signs keep an empty
  // picture.
  void addGate(const Kid& kid, const std::string& categ, kit::Date moment, bool withPhoto) {
    const std::string day = sign_days::dayOf(moment);
    const bool in = categ == "sign_in";
    std::string pic;
    if (withPhoto) {
      pic = pictureKey(kid.id, day, in ? "in" : "out");
      seed_.pictures.push_back({pic, stamp_.stringFromDate(moment), kid.name + (in ? " 入园" : " 离园")});
      seed_.data.swipes.push_back({kid.id, day, moment, kCardNo, pic});
    }
    seed_.data.signs.push_back({kid.id, day, categ, moment, pic});
  }

  void addFeaturedRecords(const Kid& kid, const std::vector<kit::Date>& past) {
    const std::string remarkDay = sign_days::dayOf(past[kRemarkDay]);
    seed_.data.remarks.push_back(
        {kid.id, remarkDay, kid.name + "今天午睡很安稳，午饭吃得很香，还主动帮小朋友收拾玩具。"});
    addLeaves(kid, past);
    addPickups(kid, past);
  }

  // Twelve requests, oldest first: past ones mostly approved, the coming ones waiting.
  void addLeaves(const Kid& kid, const std::vector<kit::Date>& past) {
    // Counted as one day after the last past school day; it is used only to place the coming
    // requests.
    const kit::Date today = past.back() + 24 * 3600;
    for (int number = 0; number < 12; ++number) {
      LeaveRequest leave;
      leave.id = number + 1;
      leave.kidId = kid.id;
      leave.parentId = kid.parentId;
      leave.content = kLeaveReasons[static_cast<std::size_t>(number) % kLeaveReasons.size()];
      kit::Date start = 0;
      // Request 0 covers the calendar's leave day, requests 1 to 8 start 7 * number days before
      // the first past day (request 3 starts 21 days before), and requests 9 to 11 start 2, 4 and
      // 6 days after today.
      if (number == 0) {
        start = past[kLeaveDay];  // the absence on the calendar
      } else if (number < 9) {
        start = calendar_.addingDays(past.front(), -7 * number);  // before the calendar's months
      } else {
        start = calendar_.addingDays(today, 2 * (number - 8));
      }
      leave.startDay = sign_days::dayOf(start);
      // Requests 1, 4, 7 and 10 last two days; the rest last one.
      leave.endDay = sign_days::dayOf(calendar_.addingDays(start, number % 3 == 1 ? 1 : 0));
      // Takes the earlier of (12 - number) hours before now and 20:00 on the day before the start,
      // so a request is never added after its eve.
      leave.addedAt = std::min(now_ - 3600.0 * (12 - number), calendar_.addingDays(start, -1) + 20 * 3600);
      // Requests 0, 1, 2, 4, 5, 6 and 8 are approved (state 2) with the teacher's name; 3, 7 and 9
      // to 11 stay at state 1.
      leave.state = number == 0 || (number < 9 && number % 4 != 3) ? 2 : 1;
      if (leave.state == 2) leave.teacherName = kTeacherName;
      seed_.data.leaves.push_back(std::move(leave));
    }
    // After sorting by time added, the ids are renumbered 1 to 12, so the ids follow the order in
    // which the requests were added.
    std::sort(seed_.data.leaves.begin(), seed_.data.leaves.end(),
              [](const LeaveRequest& a, const LeaveRequest& b) { return a.addedAt < b.addedAt; });
    for (std::size_t index = 0; index < seed_.data.leaves.size(); ++index) {
      seed_.data.leaves[index].id = static_cast<RecordId>(index + 1);
    }
  }

  // Twelve reports on distinct past days, oldest first; the one on the calendar's pick-up day
  // was confirmed with a photo.
  void addPickups(const Kid& kid, const std::vector<kit::Date>& past) {
    // The calendar's pick-up day comes first, then the earliest other positions except the absent
    // and leave days, up to twelve in all; with few past days there are fewer reports.
    std::vector<std::size_t> positions = {kPickupDay};
    for (std::size_t position = 0; position < past.size() && positions.size() < 12; ++position) {
      if (position != kPickupDay && position != kAbsentDay && position != kLeaveDay) positions.push_back(position);
    }
    std::sort(positions.begin(), positions.end());
    RecordId id = 1;
    for (const auto position : positions) {
      const kit::Date day = past[position];
      PickupReport pickup;
      pickup.id = id++;
      pickup.kidId = kid.id;
      pickup.parentId = kid.parentId;
      pickup.day = sign_days::dayOf(day);
      pickup.addedAt = at(day, 12, 10, position);
      pickup.content = "今天下班晚，请" + std::string(kPickupPeople[position % kPickupPeople.size()]) + "来接孩子";
      pickup.insteadMan = kPickupPeople[position % kPickupPeople.size()];
      // The number ends in 1000 + (position * 37) mod 9000; position 9 gives 1333.
      pickup.insteadTel = "1390000" + std::to_string(1000 + position * 37 % 9000);
      // Reports on even positions and on the pick-up day need a confirmation.
      pickup.needConfirm = position % 2 == 0 || position == kPickupDay;
      // Reports on positions divisible by 3 stay at state 1, except the pick-up day (position 9),
      // which is forced to the approved state 2.
      pickup.state = position == kPickupDay || position % 3 != 0 ? 2 : 1;
      if (pickup.state == 2) pickup.teacherName = kTeacherName;
      // Only the pick-up day gets a confirmation photo, stamped at 16:50 that day.
      if (position == kPickupDay) {
        pickup.confirmPic = pictureKey(kid.id, pickup.day, "pickup");
        seed_.pictures.push_back({pickup.confirmPic, stamp_.stringFromDate(at(day, 16, 50, position)),
                                  pickup.insteadMan + " 接" + kid.name + "离园"});
      }
      seed_.data.pickups.push_back(std::move(pickup));
    }
  }

  kit::Date now_;
  const std::vector<Kid>& kids_;
  kit::Calendar calendar_;
  kit::DateFormatter stamp_{"yyyy-MM-dd HH:mm:ss"};
  SignSeed seed_;
};

}  // namespace

SignSeed SignSeed::make(kit::Date now, const std::vector<Kid>& kids) { return SeedMaker(now, kids).make(); }

kit::Result<std::vector<GatePicture>> SignSeed::plant(SignBook& book, const std::vector<Kid>& kids, kit::Date now) {
  // A book holding any record is left as it is, and the answer is an empty list of pictures.
  if (!book.isEmpty()) return std::vector<GatePicture>();
  SignSeed seed = make(now, kids);
  // The pictures are handed back only after the data is written; a failed write returns no
  // pictures.
  if (!book.insert(seed.data)) return kit::failure(schoolError("cannot write the demo attendance"));
  return std::move(seed.pictures);
}

}  // namespace school
