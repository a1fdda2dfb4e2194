#include "feeds/GrowViewController.h"

GrowViewController::GrowViewController() { setTitle("成长圈"); }
