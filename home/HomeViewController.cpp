#include "home/HomeViewController.h"

HomeViewController::HomeViewController() { setTitle("幼儿园"); }
