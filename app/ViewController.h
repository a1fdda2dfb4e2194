#pragma once

#include "app/frame/BaseViewController.h"

// The launch placeholder: the launch image, shown as the window's root while start-up renews a
// stored login without the user.
class ViewController : public BaseViewController {
 public:
  void viewDidLoad() override;

  // The bundle's launch image for a screen of this size.
  static const char* launchImageName(double screenWidth, double screenHeight);
};
