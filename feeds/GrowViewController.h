#pragma once

#include "app/frame/BaseViewController.h"

// The growth-record feed, root of the growth tab. Only its name and tab title stand here so far.
class GrowViewController : public BaseViewController {
 public:
  GrowViewController();
};
