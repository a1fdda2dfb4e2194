#include "account/MoreViewController.h"

MoreViewController::MoreViewController() { setTitle("更多"); }
