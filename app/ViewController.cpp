/*
 * Fills the launch placeholder's view with the launch image chosen for the device's screen size.
 */
#include "app/ViewController.h"

#include "core/helpers/FuncPublic.h"
#include "kit/foundation/Device.h"
#include "kit/ui/ImageView.h"

void ViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  FuncPublic::createImageView(view(), launchImageName(kit::Device::screenWidth(), kit::Device::screenHeight()),
                              view()->bounds());
}

const char* ViewController::launchImageName(double screenWidth, double screenHeight) {
  const char* name = "Default-667h";
  // Width is checked first and height overrides it: 320×568 gives "Default-568h@2x", while 320×480
  // gives "Default".
  if (screenWidth <= 320) name = "Default-568h@2x";
  // The shortest screens have a picture of their own, whatever their width.
  if (screenHeight <= 480) name = "Default";
  return name;
}
