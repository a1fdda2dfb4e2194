#include "account/MoreViewController.h"

MoreViewController::MoreViewController() : BaseViewController(TabRoot{}) { setTitle("更多"); }
