#pragma once

#include <optional>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/circles/Circle.h"
#include "server/routing/ApiAnswer.h"

namespace school {

class ApiRouter;
class CircleBook;
class MediaLinks;
class SchoolStore;
struct ApiCall;

// The class and school circles: the feeds, a post with its comments, praises, comments and
// deletes. Every post a request names is checked against the caller's class and kindergarten.
class CircleRoutes {
 public:
  static constexpr std::size_t kPostsPerPage = 10;
  static constexpr std::size_t kCommentsPerPage = 10;

  CircleRoutes(SchoolStore& store, CircleBook& circles, const MediaLinks& links);

  void addTo(ApiRouter& router);

 private:
  struct Caller {
    Account account;
    CirclePost post;
  };
  // The caller and the post the request names, or the refusal: a post the caller may not see
  // is answered as one that is gone.
  kit::Result<Caller, ApiRefusal> callerAndPost(const ApiCall& call) const;
  kit::Value postJson(const CirclePost& post, const Account& reader, double now) const;

  ApiAnswer lists(const ApiCall& call);
  ApiAnswer detail(const ApiCall& call);
  ApiAnswer comments(const ApiCall& call);
  ApiAnswer addComment(const ApiCall& call);
  ApiAnswer deleteComment(const ApiCall& call);
  ApiAnswer addPraise(const ApiCall& call);
  ApiAnswer cancelPraise(const ApiCall& call);
  ApiAnswer deletePost(const ApiCall& call);

  SchoolStore& store_;
  CircleBook& circles_;
  const MediaLinks& links_;
};

}  // namespace school
