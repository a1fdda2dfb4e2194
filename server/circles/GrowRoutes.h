#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/circles/Grow.h"
#include "server/circles/GrowAccess.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class CircleBook;
class GrowBook;
class MediaFolder;
class MediaLinks;
class SchoolStore;
struct ApiCall;

// The growth records: the feed, a record, the child's album, praises, comments, deletes and new
// records, which may also go once to the child's class circle. A parent reads its own child's
// records, a teacher its class's, the principal the kindergarten's; an album, and the records in
// it, are open to the whole kindergarten.
class GrowRoutes {
 public:
  static constexpr std::size_t kRecordsPerPage = 10;

  GrowRoutes(SchoolStore& store, GrowBook& grows, CircleBook& circles, const MediaFolder& media,
             const MediaLinks& links);

  void addTo(ApiRouter& router);

 private:
  struct Viewer {
    Account account;
    std::optional<Kid> kid;  // a parent's child
    GrowScope scope;
  };
  struct ViewerAndRecord {
    Viewer viewer;
    GrowRecord record;
  };
  kit::Result<Viewer, ApiRefusal> viewerOf(const ApiCall& call) const;
  // The record the field names, or the refusal: a record the caller may not read is answered as
  // one that is gone.
  kit::Result<ViewerAndRecord, ApiRefusal> viewerAndRecord(const ApiCall& call, const std::string& field) const;
  bool canRead(const Viewer& viewer, const GrowRecord& record) const;
  kit::Value recordJson(const GrowRecord& record, double now) const;

  ApiAnswer lists(const ApiCall& call);
  ApiAnswer detail(const ApiCall& call);
  ApiAnswer album(const ApiCall& call);
  ApiAnswer addPraise(const ApiCall& call);
  ApiAnswer deleteRecord(const ApiCall& call);
  ApiAnswer addComment(const ApiCall& call);
  ApiAnswer deleteComment(const ApiCall& call);
  ApiAnswer toSync(const ApiCall& call);
  ApiAnswer addGrow(const ApiCall& call);

  SchoolStore& store_;
  GrowBook& grows_;
  CircleBook& circles_;
  const MediaFolder& media_;
  const MediaLinks& links_;
};

}  // namespace school
