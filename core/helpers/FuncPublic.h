#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "kit/foundation/Value.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Color.h"
#include "kit/gfx/Geometry.h"
#include "kit/gfx/TextLayout.h"
#include "kit/ui/Control.h"
#include "kit/ui/GestureRecognizer.h"

namespace kit {
class ActivityIndicator;
class Button;
class ImageView;
class Label;
class View;
class ViewController;
}  // namespace kit

// The helpers every screen shares: value normalisers for server data, user-defaults and document
// files, the device id, hashes, date texts, view factories, input checks, image URLs and the end
// of a login. Class operations, plus a few instance operations of the shared instance `Func()`.
class FuncPublic {
 public:
  // Values read from server dictionaries.
  // Null and the text "null" give the empty text; anything else its description (1, 2.5, text).
  static std::string objTostr(const kit::Value& value);
  // Null, or a text of nothing but white space and line breaks.
  static bool isEmpty(const kit::Value& value);
  static kit::Value objToDic(const kit::Value& value);
  static kit::Value objToArray(const kit::Value& value);
  // A dictionary's top-level empty values become the empty text; other values come back as they are.
  static kit::Value replaceIsNULL(const kit::Value& value);

  // User defaults and text files in the documents folder.
  static void SaveDefaultInfo(const kit::Value& value, const std::string& key);
  static kit::Value GetDefaultInfo(const std::string& key);
  static void saveFile(const std::string& fileName, const std::string& content);
  static std::optional<std::string> readFile(const std::string& fileName);

  // The device id, kept in the keychain so that it survives reinstalling.
  static std::string GetkeychainUUID();
  static std::string Get_UUID();

  // Hashes of the API's signing rules.
  static std::string md5(std::string_view text);
  static std::string getSignKey(std::string_view signedText);
  static std::string pwdMD5(const std::string& account, const std::string& password);

  // Date texts; see DateText.
  static std::string strToDate(const kit::Value& date, const std::string& format);
  static std::string prettyDate(const kit::Value& date);
  static std::string week(const kit::Value& date);
  static std::string today();
  static std::string timestamp();

  // View factories: each view is added to `parent` (when there is one) and returned. A font size
  // below 1 means the system font of size 15.
  static std::shared_ptr<kit::Label> createLabel(const std::shared_ptr<kit::View>& parent, const kit::Value& text,
                                                 kit::Rect frame, int fontSize, bool bold, kit::TextAlignment alignment,
                                                 int lines, int tag, std::optional<kit::Color> color);
  static std::shared_ptr<kit::ImageView> createImageView(const std::shared_ptr<kit::View>& parent,
                                                         const std::string& name, kit::Rect frame);
  // The image at a server path (or a full URL) through the shared image loader, with the
  // placeholder image (default "_placeholder") until it arrives; `radius` rounds the corners by 5.
  static std::shared_ptr<kit::ImageView> createImagePath(const std::shared_ptr<kit::View>& parent,
                                                         const kit::Value& path,
                                                         const std::optional<std::string>& placeholder, kit::Rect frame,
                                                         bool radius);
  // How createButton shows its image.
  enum class ButtonKind { backgroundImage, imageBesideTitle };
  // A font size of 0 or less means 15.
  static std::shared_ptr<kit::Button> createButton(const std::shared_ptr<kit::View>& parent, const std::string& title,
                                                   const std::string& image, ButtonKind kind, kit::Rect frame,
                                                   kit::Control::Action action, int tag,
                                                   std::optional<kit::Color> color, float fontSize);
  // The same with a target held weakly and one of its member functions as the action.
  template <class Target>
  static std::shared_ptr<kit::Button> createButton(const std::shared_ptr<kit::View>& parent, const std::string& title,
                                                   const std::string& image, ButtonKind kind, kit::Rect frame,
                                                   const std::shared_ptr<Target>& target, void (Target::*action)(),
                                                   int tag, std::optional<kit::Color> color, float fontSize) {
    kit::Control::Action bound;
    if (target && action) bound = kit::bindWeak(target, action);
    return createButton(parent, title, image, kind, frame, std::move(bound), tag, color, fontSize);
  }
  // The count badge: hidden at 0, otherwise the count in a rounded label 16 points high.
  static void setLabel(const std::shared_ptr<kit::Label>& label, unsigned count);

  // Input checks of the account forms: a refused input shows why as a toast.
  static bool checkTel(const std::string& tel);
  static bool checkPwd(const std::string& password);
  static bool checkPureInt(const std::string& text);
  static bool checkPureFloat(const std::string& text);

  // The URL of a server image path; full URLs stay as they are. Nothing for a text that is not a URL.
  static std::optional<std::string> fileUrl(const kit::Value& path);
  // "u_head_g" for sex 2 (female), otherwise "u_head".
  static std::string setUhead(const kit::Value& sex);
  // A one-button alert "确定" with an empty title.
  static void ShowAlertView(const std::string& message);
  // Ends the login: clears it and, unless the login screen is already the root, shows the login
  // screen and then a non-empty message in an alert.
  static void ToLogin(const std::string& message = {});

  // The shared instance, made on first use.
  static FuncPublic& Func();

  // A swipe on `view` to the left (direction not 0) or to the right (0) calls `action` on the
  // screen, which is held weakly and is also the recogniser's delegate when it is one.
  template <class Screen>
  void UISwipeGestrue_Direction(const std::shared_ptr<kit::View>& view, const std::shared_ptr<Screen>& target,
                                int direction, void (Screen::*action)()) {
    std::weak_ptr<kit::GestureRecognizerDelegate> delegate;
    if constexpr (std::is_base_of_v<kit::GestureRecognizerDelegate, Screen>) delegate = target;
    addSwipe(view, kit::bindWeak(target, action), std::move(delegate), direction);
  }
  // The title label of Navi's top bar.
  static constexpr int topBarTitleTag = 10;
  // The screen's own top bar, for a screen without a navigation bar: 64 points in the brand
  // colour with the title centred in white (tag topBarTitleTag); `back` adds a back button.
  void Navi(const std::shared_ptr<kit::ViewController>& screen, const std::string& title, bool back);
  // A dark box with a white spinner that fades in over `view`, and out again.
  void StartActivityAnimation(const std::shared_ptr<kit::View>& view);
  void StopActivityAnimation();
  // Pops the screen of the last top bar.
  void funBack();

  std::shared_ptr<kit::View> bgspin;
  std::shared_ptr<kit::ActivityIndicator> spin;
  std::shared_ptr<kit::ImageView> LoadImage;
  std::shared_ptr<kit::View> mView;
  std::weak_ptr<kit::ViewController> mViewController;

 private:
  FuncPublic() = default;
  void addSwipe(const std::shared_ptr<kit::View>& view, std::function<void()> action,
                std::weak_ptr<kit::GestureRecognizerDelegate> delegate, int direction);
};
