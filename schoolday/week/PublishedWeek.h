#pragma once

#include <string>

#include "kit/foundation/Value.h"

// What a week reply published, read from its first entry; which rows are drawn depends on `type`.
struct PublishedWeek {
  long type = 0;
  std::string monday;  // "mon_date"
  kit::Value dayRows;  // the first entry's "date", as a list
  kit::Value entries;  // the reply's "data", for a week published as pictures
};
