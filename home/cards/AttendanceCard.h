#pragma once

#include <string>

#include "kit/foundation/Value.h"

// One attendance card of a parent.
struct AttendanceCard {
  std::string id;  // sent back as "card_id" to delete it
  std::string no;  // the number printed on the card
  // The card as the profile stores it, handed back unchanged when the list is announced.
  kit::Value stored;
};
