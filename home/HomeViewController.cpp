#include "home/HomeViewController.h"

HomeViewController::HomeViewController() : BaseViewController(TabRoot{}) { setTitle("幼儿园"); }
