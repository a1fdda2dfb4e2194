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
// Fields, check boxes and bar icons of the leave and pick-up forms and lists.
std::vector<BundleImage> requestFormImages();
// Placeholder avatars and pictures, system-channel avatars, dimming and separator lines.
std::vector<BundleImage> placeholderImages();
// Fields, marks and the received bubble of the mailbox, reminders and system-message screens.
std::vector<BundleImage> mailboxImages();

// The chat input bar's buttons, its panels' icons, the record overlay and the animated emotions.
std::vector<BundleImage> chatInputImages();
// The home grid's icons, its seven header photos and the marks of the notice list.
inline constexpr int HomePhotoCount = 7;
std::vector<BundleImage> homeImages();

// The course schedule, the tasks and their answers, and the menu.
std::vector<BundleImage> schoolWeekImages();
// Day marks, medals, banner and menu icons of the attendance screens.
std::vector<BundleImage> attendanceImages();

// The circles' post buttons, comment-list arrow, play sign, header pictures and emoji tab, and the
// photo pager's delete sign.
std::vector<BundleImage> circleImages();
// The growth feed's add menu: its dimming and its two cards (photo record, short video).
std::vector<BundleImage> growMenuImages();
// The growth record's praise and comment buttons and the child's placeholder in the growth headers.
std::vector<BundleImage> growCellImages();

// The live video's camera-row play and pause signs, the player's bar covers and bar buttons.
std::vector<BundleImage> liveImages();

// The address book's entry-row icons.
std::vector<BundleImage> contactImages();

// The chat screen's sent bubble and voice frames, its bar marks, and the message tab's marks.
std::vector<BundleImage> chatScreenImages();

// Every image above, in that order.
std::vector<BundleImage> allBundleImages();

}  // namespace bundle_images
