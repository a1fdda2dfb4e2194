#pragma once

#include "app/frame/BaseViewController.h"

// The home tab's root. Only its name and tab title stand here so far.
class HomeViewController : public BaseViewController {
 public:
  HomeViewController();
};
