#pragma once

#include "app/frame/BaseViewController.h"

// The more tab's root. Only its name and tab title stand here so far.
class MoreViewController : public BaseViewController {
 public:
  MoreViewController();
};
