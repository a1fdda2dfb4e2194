#pragma once

#include "app/frame/BaseViewController.h"

// The message tab's root. Only its name and tab title stand here so far.
class MsgListVC : public BaseViewController {
 public:
  MsgListVC();
};
