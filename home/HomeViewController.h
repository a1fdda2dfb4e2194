#pragma once

#include "app/BaseViewController.h"

// The home tab's root. Only its name and tab title stand here so far.
class HomeViewController : public BaseViewController {
 public:
  HomeViewController();
};
