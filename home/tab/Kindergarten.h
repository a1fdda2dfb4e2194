#pragma once

#include <string>

// The kindergarten's introduction page, as the page shows and shares it.
struct Kindergarten {
  std::string name;
  std::string url;   // the page's address
  std::string logo;  // the share's picture
};
