#include "feeds/GrowViewController.h"

GrowViewController::GrowViewController() : BaseViewController(TabRoot{}) { setTitle("成长圈"); }
