#pragma once

#include <optional>

#include "kit/foundation/Result.h"
#include "kit/foundation/Value.h"
#include "server/circles/Circle.h"
#include "server/routing/ApiReply.h"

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
  std::optional<Account> callerOf(const ApiCall& call) const;
  kit::Result<Caller, ApiReply> callerAndPost(const ApiCall& call) const;
  kit::Value postJson(const CirclePost& post, const Account& reader, double now) const;

  ApiReply lists(const ApiCall& call);
  ApiReply detail(const ApiCall& call);
  ApiReply comments(const ApiCall& call);
  ApiReply addComment(const ApiCall& call);
  ApiReply deleteComment(const ApiCall& call);
  ApiReply addPraise(const ApiCall& call);
  ApiReply cancelPraise(const ApiCall& call);
  ApiReply deletePost(const ApiCall& call);

  SchoolStore& store_;
  CircleBook& circles_;
  const MediaLinks& links_;
};

}  // namespace school
