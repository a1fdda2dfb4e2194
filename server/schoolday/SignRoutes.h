#pragma once

#include <optional>

#include "server/routing/ApiAnswer.h"
#include "server/store/SchoolRecords.h"

namespace school {

class ApiRouter;
class MediaLinks;
class SchoolStore;
class SignBook;
struct ApiCall;

// Attendance: the month's marks, today's ranking of the class, a day's record, the card log, and
// the parents' leave requests and pick-up reports. Every answer is about the caller's own child,
// taken from the login; a teacher or the principal has none, and gets empty lists or a refusal.
class SignRoutes {
 public:
  SignRoutes(SchoolStore& store, SignBook& signs, const MediaLinks& links);

  void addTo(ApiRouter& router);

 private:
  ApiAnswer lists(const ApiCall& call);
  ApiAnswer ranklist(const ApiCall& call);
  ApiAnswer detail(const ApiCall& call);
  ApiAnswer logs(const ApiCall& call);
  ApiAnswer addLeave(const ApiCall& call);
  ApiAnswer addInstead(const ApiCall& call);
  ApiAnswer leaves(const ApiCall& call);
  ApiAnswer pickups(const ApiCall& call);

  std::optional<Kid> childOf(const ApiCall& call) const;

  SchoolStore& store_;
  SignBook& signs_;
  const MediaLinks& links_;
};

}  // namespace school
