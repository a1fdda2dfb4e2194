/*
 * Implements the helpers every screen shares. Most are class functions that normalise server
 * values, store to user defaults and document files, produce the device id, signing hashes and
 * image URLs, check input, and end a login, reading Settings::shared() or AppContext::current().
 * The instance from Func() also keeps view state. Navi remembers the screen whose back button
 * funBack pops. StartActivityAnimation and StopActivityAnimation share bgspin, spin and mView, so
 * only one activity box is tracked at a time.
 */
#include "core/helpers/FuncPublic.h"

#include "core/context/AppContext.h"
#include "core/context/Settings.h"
#include "core/http/UrlText.h"
#include "core/records/UserData.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/Utf8Text.h"
#include "core/text/ValueDescription.h"
#include "kit/foundation/AppPaths.h"
#include "kit/foundation/Device.h"
#include "kit/foundation/Files.h"
#include "kit/foundation/Keychain.h"
#include "kit/foundation/Md5.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/foundation/Uuid.h"
#include "kit/ui/ActivityIndicator.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Animation.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/SwipeGestureRecognizer.h"
#include "kit/ui/Toast.h"
#include "kit/ui/ViewController.h"

namespace {

constexpr const char* kDeviceIdDefault = "APPUUID_P";
constexpr const char* kDeviceIdItem = "PmrUUID";
constexpr double kActivityBoxSize = 76;
constexpr double kActivityFadeSeconds = 0.2;

}  // namespace

std::string FuncPublic::objTostr(const kit::Value& value) {
  // The text "null" counts like a null value; every other value is described by
  // ValueDescription::of.
  if (value.is_string() && value.get_ref<const std::string&>() == "null") return {};
  return ValueDescription::of(value);
}

bool FuncPublic::isEmpty(const kit::Value& value) {
  // Discarded values count as empty too; numbers, objects and arrays never do.
  if (value.is_null() || value.is_discarded()) return true;
  return value.is_string() && Utf8Text::isBlank(value.get_ref<const std::string&>());
}

kit::Value FuncPublic::objToDic(const kit::Value& value) { return value.is_object() ? value : kit::Value::object(); }

kit::Value FuncPublic::objToArray(const kit::Value& value) { return value.is_array() ? value : kit::Value::array(); }

kit::Value FuncPublic::replaceIsNULL(const kit::Value& value) {
  if (!value.is_object()) return value;
  kit::Value copy = value;
  for (auto& item : copy) {
    // Only top-level values change: a null or blank text becomes "", while nested objects keep
    // their nulls.
    if (isEmpty(item)) item = "";
  }
  return copy;
}

void FuncPublic::SaveDefaultInfo(const kit::Value& value, const std::string& key) {
  kit::UserDefaults& defaults = kit::UserDefaults::standard();
  // Empty values are stored as "", so the stored dictionary holds no top-level nulls.
  defaults.set(key, replaceIsNULL(value));
  (void)defaults.synchronize();  // a failed write is logged and kept in memory for the next one
}

kit::Value FuncPublic::GetDefaultInfo(const std::string& key) { return kit::UserDefaults::standard().object(key); }

void FuncPublic::saveFile(const std::string& fileName, const std::string& content) {
  // A failed write leaves the previous file; callers treat the file as a cache.
  (void)kit::writeFileAtomically(kit::AppPaths::documents() / fileName, content);
}

std::optional<std::string> FuncPublic::readFile(const std::string& fileName) {
  auto bytes = kit::readFile(kit::AppPaths::documents() / fileName);
  if (!bytes) return std::nullopt;
  std::string text = kit::stringFromData(*bytes);
  // A file that is not valid UTF-8 reads as absent, like a missing one.
  if (!Utf8Text::isValid(text)) return std::nullopt;
  return text;
}

std::string FuncPublic::GetkeychainUUID() {
  // The user defaults are tried first, then the keychain; only when both are empty is a new UUID
  // made and stored in the keychain. Whichever id results is written back to the defaults, so
  // later calls stop at this first step.
  const kit::Value stored = GetDefaultInfo(kDeviceIdDefault);
  if (!isEmpty(stored)) return objTostr(stored);

  kit::Keychain keychain = kit::Keychain::standard();
  std::string deviceId = keychain.passwordString(kDeviceIdItem, "").value_or("");
  if (deviceId.empty()) {
    // Failures are logged; the id is kept in the user defaults as well.
    (void)keychain.remove(kDeviceIdItem, "");
    deviceId = Get_UUID();
    (void)keychain.setPassword(kDeviceIdItem, "", deviceId);
  }
  SaveDefaultInfo(deviceId, kDeviceIdDefault);
  return deviceId;
}

std::string FuncPublic::Get_UUID() { return kit::Uuid().uuidString(); }

std::string FuncPublic::md5(std::string_view text) { return kit::md5Hex(text); }

// The key is characters 3 to 12 of md5(text) followed by characters 13 to 22 of md5(that hash +
// account salt), 20 characters in all.
std::string FuncPublic::getSignKey(std::string_view signedText) {
  const std::string first = md5(signedText);
  const std::string second = md5(first + Settings::shared().accountSalt());
  return first.substr(3, 10) + second.substr(13, 10);
}

std::string FuncPublic::pwdMD5(const std::string& account, const std::string& password) {
  // Characters 7 to 26 of the salted hash. The account is part of the input, so one password
  // hashes differently for each account.
  return md5(account + password + Settings::shared().passwordSalt()).substr(7, 20);
}

std::string FuncPublic::strToDate(const kit::Value& date, const std::string& format) {
  return DateText::strToDate(date, format);
}

std::string FuncPublic::prettyDate(const kit::Value& date) { return DateText::prettyDate(date); }

std::string FuncPublic::week(const kit::Value& date) { return DateText::week(date); }

std::string FuncPublic::today() { return DateText::today(); }

std::string FuncPublic::timestamp() { return DateText::timestamp(); }

bool FuncPublic::checkTel(const std::string& tel) {
  if (tel.empty()) {
    kit::Toast::show("请输入手机号码");
    return false;
  }
  // Length is counted by Utf8Text::length, not in bytes, and only the count is checked.
  if (Utf8Text::length(tel) != 11) {
    kit::Toast::show("请输入正确的手机号码");
    return false;
  }
  return true;
}

bool FuncPublic::checkPwd(const std::string& password) {
  if (isEmpty(password)) {
    kit::Toast::show("密码不能为空");
    return false;
  }
  const std::size_t length = Utf8Text::length(password);
  // The bounds are inclusive: 6 and 30 characters pass, while 5 and 31 are refused.
  if (length < 6 || length > 30) {
    kit::Toast::show("密码长度在6至30位");
    return false;
  }
  return true;
}

bool FuncPublic::checkPureInt(const std::string& text) { return NumberText::isWholeInteger(text); }

bool FuncPublic::checkPureFloat(const std::string& text) { return NumberText::isWholeFloat(text); }

std::optional<std::string> FuncPublic::fileUrl(const kit::Value& path) {
  std::string url = objTostr(path);
  // A relative path gets the image base, so "img/a.png" becomes imageBaseUrl() + "img/a.png".
  if (!UrlText::isFullUrl(url)) url = Settings::shared().imageBaseUrl() + url;
  if (!UrlText::isValid(url)) return std::nullopt;
  return url;
}

std::string FuncPublic::setUhead(const kit::Value& sex) {
  // The value is made text first, so both 2 and "2" choose "u_head_g".
  return NumberText::integerValue(objTostr(sex)) == 2 ? "u_head_g" : "u_head";
}

void FuncPublic::ShowAlertView(const std::string& message) {
  std::make_shared<kit::AlertView>("", message, nullptr, "确定")->show();
}

void FuncPublic::ToLogin(const std::string& message) {
  // The user is cleared even when no route is installed or the login screen is already the root;
  // the alert shows only after a new login screen was made root.
  UserData::clearUser();
  const auto route = AppContext::current().loginRoute;
  if (!route || route->isLoginScreenRoot()) return;
  route->showLoginScreen();
  if (!isEmpty(message)) ShowAlertView(message);
}

void FuncPublic::addSwipe(const std::shared_ptr<kit::View>& view, std::function<void()> action,
                          std::weak_ptr<kit::GestureRecognizerDelegate> delegate, int direction) {
  if (!view) return;
  auto swipe = std::make_shared<kit::SwipeGestureRecognizer>([action = std::move(action)](kit::GestureRecognizer&) {
    if (action) action();
  });
  swipe->setDirection(direction != 0 ? kit::SwipeDirection::left : kit::SwipeDirection::right);
  swipe->setDelegate(std::move(delegate));
  view->addGestureRecognizer(swipe);
}

void FuncPublic::Navi(const std::shared_ptr<kit::ViewController>& screen, const std::string& title, bool back) {
  if (!screen) return;
  // The screen is held only weakly, and each call replaces the one remembered before.
  mViewController = screen;
  const auto view = screen->view();
  const double width = kit::Device::screenWidth();
  view->setBackgroundColor(kit::Color::whiteColor());
  auto bar = std::make_shared<kit::View>(kit::Rect(0, 0, width, 64));
  bar->setBackgroundColor(kit::Color::rgb(78, 157, 254));
  view->addSubview(bar);
  createLabel(view, title, kit::Rect(0, 20, width, 44), 17, true, kit::TextAlignment::center, 1, topBarTitleTag,
              kit::Color::whiteColor());
  if (back) {
    // The button calls funBack on this same instance, which pops the screen remembered above.
    createButton(
        view, "", "pmr_back", ButtonKind::imageBesideTitle, kit::Rect(0, 20, 44, 44),
        [this](kit::Control&) { funBack(); }, 0, std::nullopt, 0);
  }
}

void FuncPublic::StartActivityAnimation(const std::shared_ptr<kit::View>& view) {
  if (!view) return;
  // A box still showing is faded out first, so only one box is tracked at a time.
  StopActivityAnimation();
  mView = view;
  const kit::Rect bounds = view->bounds();
  // The box is centred in the view's bounds: in a 320 by 480 view the 76-point box sits at (122,
  // 202).
  bgspin = std::make_shared<kit::View>(kit::Rect((bounds.size.width - kActivityBoxSize) / 2,
                                                 (bounds.size.height - kActivityBoxSize) / 2, kActivityBoxSize,
                                                 kActivityBoxSize));
  bgspin->setBackgroundColor(kit::Color::blackColor().withAlpha(0.7));
  bgspin->setCornerRadius(8);
  spin = std::make_shared<kit::ActivityIndicator>(kit::ActivityIndicatorStyle::whiteLarge);
  spin->sizeToFit();
  spin->setCenter(kit::Point{kActivityBoxSize / 2, kActivityBoxSize / 2});
  spin->startAnimating();
  bgspin->addSubview(spin);
  bgspin->setAlpha(0);
  view->addSubview(bgspin);
  kit::animate(kActivityFadeSeconds, [box = bgspin] { box->setAlpha(1); });
}

void FuncPublic::StopActivityAnimation() {
  if (!bgspin) return;
  // The members are emptied at once, so a Start during the fade-out builds a new box. The closures
  // keep the old box and spinner alive until the fade ends and the box is removed.
  auto box = std::move(bgspin);
  auto spinner = std::move(spin);
  mView.reset();
  kit::animate(
      kActivityFadeSeconds, [box] { box->setAlpha(0); },
      [box, spinner](bool) {
        spinner->stopAnimating();
        box->removeFromSuperview();
      });
}

void FuncPublic::funBack() {
  const auto screen = mViewController.lock();
  // The screen is popped only when the remembered screen still exists and sits in a navigation
  // stack.
  if (const auto navigation = screen ? screen->navigationController() : nullptr) navigation->popViewController(true);
}

FuncPublic& FuncPublic::Func() {
  static FuncPublic shared;
  return shared;
}
