#pragma once

#include <vector>

#include "tools/bundle-images/BundleImage.h"

namespace bundle_images {

// Launch screens, the first-run guide, the login background and the application's logos.
std::vector<BundleImage> launchImages();
// Row backgrounds, buttons and small marks of the account and feedback screens.
std::vector<BundleImage> controlImages();
// The four tabs, each normal (grey) and selected (brand blue).
std::vector<BundleImage> tabIcons();
// Icons of the settings and more-tab rows.
std::vector<BundleImage> rowIcons();
// Placeholder avatars and pictures, system-channel avatars, dimming and separator lines.
std::vector<BundleImage> placeholderImages();

// The course schedule, the tasks and their answers, and the menu.
std::vector<BundleImage> schoolWeekImages();
// Day marks, medals, banner and menu icons of the attendance screens.
std::vector<BundleImage> attendanceImages();

// Every image above, in that order.
std::vector<BundleImage> allBundleImages();

}  // namespace bundle_images
