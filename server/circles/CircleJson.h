#pragma once

#include "kit/foundation/Value.h"
#include "server/circles/Circle.h"

// Circle records as the application's feed cache reads them: ids, counts and times as texts.
namespace school {

class MediaAddresses;

// A praise, named by the praising account.
kit::Value circlePraiseJson(const CirclePraise& praise, const Account& account);
// A comment by its author; the addressee when it answers someone.
kit::Value circleCommentJson(const CircleComment& comment, const Account& author, const Account* addressee);

// A post with every comment and praise under it; `praised` says whether the reader praised it. Its
// media are addressed for the reader.
struct CirclePostParts {
  kit::Value comments = kit::Value::array();
  kit::Value praises = kit::Value::array();
  bool praised = false;
};
kit::Value circlePostJson(const CirclePost& post, const Account& author, CirclePostParts parts,
                          const MediaAddresses& media);

}  // namespace school
