#pragma once

#include <string>
#include <string_view>

#include "kit/foundation/Value.h"

namespace school {

class MediaLinks;

// The media fields of one reply, turned into addresses at the reply's moment (MediaLinks). A
// record's JSON writer passes through it each field that holds a stored media key and nothing else,
// so a text a user wrote never becomes a link, whatever it looks like. Routes make one only for
// records they already let the reader see.
class MediaAddresses {
 public:
  MediaAddresses(const MediaLinks& links, double now) : links_(links), now_(now) {}

  std::string of(std::string_view key) const;
  // A media list ([{"res": key, ...}]) with each "res" addressed.
  kit::Value ofList(const kit::Value& list) const;

 private:
  const MediaLinks& links_;
  double now_;
};

}  // namespace school
