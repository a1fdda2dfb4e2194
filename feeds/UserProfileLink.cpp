#include "feeds/UserProfileLink.h"

#include "kit/ui/ViewController.h"

void openUserProfile(kit::ViewController& /*from*/, const std::string& /*easeName*/) {}
