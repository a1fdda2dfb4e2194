#pragma once

#include "services/chatkit/LocationViewController.h"

// The chat's map screen with the application's back button.
class ChatLocationViewController : public services::LocationViewController {
 public:
  using services::LocationViewController::LocationViewController;

  void viewDidLoad() override;

 private:
  void goBack();
};
