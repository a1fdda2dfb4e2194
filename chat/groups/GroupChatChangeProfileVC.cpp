/*
 * Edits one short text for the screen that opened it. The constructor takes a group nickname and
 * withLabelName a label name, while the type picks which of the two the field shows and which
 * title is set. viewDidLoad builds the field and a "保存" button bound to update. update reads the
 * field, calls the callback with the text and the screen, and then pops the screen.
 */
#include "chat/groups/GroupChatChangeProfileVC.h"

#include <utility>

#include "kit/foundation/Device.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/ui/BarButtonItem.h"
#include "kit/ui/EndEditingTap.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/TextField.h"

namespace {

constexpr kit::Color kBackground = kit::Color::rgb(243, 243, 243);
constexpr kit::Color kFieldBorder = kit::Color::rgb(220, 220, 220);

}  // namespace

GroupChatChangeProfileVC::GroupChatChangeProfileVC(std::string groupNickname, int type, CallBack callback)
    : changeType_(type), groupNickname_(std::move(groupNickname)), callBack_(std::move(callback)) {}

std::shared_ptr<GroupChatChangeProfileVC> GroupChatChangeProfileVC::withLabelName(std::string labelName, int type,
                                                                                  CallBack callback) {
  // The nickname stays empty. The label name is set after construction but before viewDidLoad,
  // where UI reads it.
  auto screen = std::make_shared<GroupChatChangeProfileVC>(std::string(), type, std::move(callback));
  screen->labelName_ = std::move(labelName);
  return screen;
}

void GroupChatChangeProfileVC::viewDidLoad() {
  BaseViewController::viewDidLoad();
  UI();
  kit::EndEditingTap::install(view());
}

void GroupChatChangeProfileVC::UI() {
  view()->setBackgroundColor(kBackground);
  const double width = kit::Device::screenWidth();
  // One point past each side, so that only the top and bottom borders show.
  auto field = std::make_shared<kit::TextField>(kit::Rect{-1, 20, width + 2, width > 320 ? 48.0 : 44.0});
  field->setBackgroundColor(kit::Color::whiteColor());
  field->setBorderWidth(0.5);
  field->setBorderColor(kFieldBorder);
  // A blank 20-point left view insets the text from the field's edge.
  field->setLeftView(std::make_shared<kit::View>(kit::Rect{0, 0, 20, 20}));
  field->setLeftViewMode(kit::TextFieldViewMode::always);
  field->setClearButtonMode(kit::TextFieldViewMode::whileEditing);
  field->setFont(kit::Font::system(15));
  field->setPlaceholder(placeholder);
  // Any other type leaves the field empty and sets no title.
  if (changeType_ == groupNicknameType) {
    field->setText(groupNickname_);
    setTitle("修改我在本群的昵称");
  } else if (changeType_ == labelNameType) {
    field->setText(labelName_);
    setTitle("编辑分组名");
  }
  view()->addSubview(field);
  // Only a weak pointer is kept: the view owns the field, and textField() yields null once the
  // view is gone.
  textField_ = field;
  navigationItem()->setRightBarButtonItem(kit::BarButtonItem::withTitle(
      "保存", kit::BarButtonItemStyle::done, kit::sharedSelf(this), &GroupChatChangeProfileVC::update));
}

void GroupChatChangeProfileVC::update() {
  const auto field = textField();
  std::string text;
  // Without a field the callback still runs, with an empty text.
  if (field) {
    field->resignFirstResponder();
    text = field->text();
  }
  // The screen stays alive through the block and the pop, even when the stack held it last.
  const auto self = kit::sharedSelf(this);
  // The callback runs while the screen is still on the navigation stack, and the pop follows
  // whatever it did.
  if (callBack_) callBack_(text, *this);
  if (const auto navigation = navigationController()) navigation->popViewController(true);
}
