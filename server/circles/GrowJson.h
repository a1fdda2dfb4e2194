#pragma once

#include "kit/foundation/Value.h"
#include "server/circles/Grow.h"

// Growth records as the application's growth cache reads them: ids, counts and times as texts.
namespace school {

class MediaAddresses;

kit::Value growPraiseJson(const GrowPraise& praise, const Account& account);
// A comment by its author; the addressee when it answers someone.
kit::Value growCommentJson(const GrowComment& comment, const Account& author, const Account* addressee);
// A record with its comments and praises, each a list of the JSON above; its media addressed for the reader.
kit::Value growRecordJson(const GrowRecord& record, const Account& author, kit::Value comments, kit::Value praises,
                          const MediaAddresses& media);
// The child as the growth header and the album show it.
kit::Value kidJson(const Kid& kid);

}  // namespace school
