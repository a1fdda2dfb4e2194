/*
 * Builds and animates the action sheet, with the alert serving as its own table data source and
 * delegate. The class operations fill in the fields, attach a new alert to the key window and call
 * showWithStyle. showWithStyle builds the dimming layer, the white container below the screen and
 * the list inside it, then springs the container up. Every height comes from metrics(), recomputed
 * on each call from the current items and title. hide slides the container down, fades the dimming
 * layer and removes the view once the animation completes.
 */
#include "widgets/QAlert.h"

#include <algorithm>

#include "kit/foundation/Device.h"
#include "kit/foundation/Log.h"
#include "kit/foundation/WeakSelf.h"
#include "kit/gfx/Font.h"
#include "kit/gfx/Image.h"
#include "kit/ui/Animation.h"
#include "kit/ui/Application.h"
#include "kit/ui/Button.h"
#include "kit/ui/ImageView.h"
#include "kit/ui/Label.h"
#include "kit/ui/TableView.h"
#include "kit/ui/TableViewCell.h"
#include "kit/ui/TapGestureRecognizer.h"
#include "kit/ui/Window.h"
#include "widgets/QTool.h"

namespace {

constexpr double kShowSeconds = 0.5;
constexpr double kExistSeconds = -1;
constexpr double kHideSeconds = 0.5;
constexpr double kSpringDamping = 0.8;
constexpr double kSpringVelocity = 0.8;
constexpr double kContainerExtraHeight = 100;
constexpr double kSeparatorInset = 20;
constexpr double kCaptionFontSize = 14;
constexpr int kCaptionLines = 2;
constexpr kit::Color kGapGrey = kit::Color::rgb(240, 240, 240);
// Used both to dim the screen and as the cancel button's highlighted background.
constexpr const char* kDimmingImage = "alpha";
constexpr const char* kDefaultCancelTitle = "取消";

double screenWidth() { return kit::Device::screenWidth(); }
double screenHeight() { return kit::Device::screenHeight(); }

// The look of the title row and the cancel caption.
void styleCaption(kit::Label& label) {
  label.setFont(kit::Font::system(kCaptionFontSize));
  label.setNumberOfLines(kCaptionLines);
  label.setLineBreakMode(kit::LineBreakMode::truncateTail);
}

// One item of the sheet: its title centred, red for a warning.
class ItemCell : public kit::TableViewCell {
 public:
  // The row height is fixed when the list registers its cell factory.
  explicit ItemCell(double rowHeight)
      : kit::TableViewCell(kit::TableViewCellStyle::standard, QAlert::cellIdentifier),
        label_(std::make_shared<kit::Label>(kit::Rect{0, 0, screenWidth(), rowHeight})) {
    label_->setTextAlignment(kit::TextAlignment::center);
    contentView()->addSubview(label_);
  }

  void show(const std::string& item, bool warning) {
    label_->setText(item);
    label_->setTextColor(warning ? kit::Color::redColor() : kit::Color::blackColor());
  }

 private:
  std::shared_ptr<kit::Label> label_;
};

}  // namespace

void QAlert::showActionSheetWithTitle(std::optional<std::string> title, std::optional<std::string> cancelTitle,
                                      std::vector<std::string> items, std::vector<int> warningIndexs,
                                      ItemClick itemClick) {
  std::shared_ptr<QAlert> alert = attachedToKeyWindow();
  alert->title = std::move(title);
  alert->cancelTitle = std::move(cancelTitle);
  alert->actionSheetItems = std::move(items);
  alert->warningIndexs = std::move(warningIndexs);
  alert->itemClick = std::move(itemClick);
  alert->showWithStyle(actionSheetStyle, kShowSeconds, kExistSeconds, kHideSeconds);
}

void QAlert::showActionSheetWithTitle(std::optional<std::string> title, std::optional<std::string> cancelTitle,
                                      std::vector<std::string> items, ItemClick itemClick) {
  showActionSheetWithTitle(std::move(title), std::move(cancelTitle), std::move(items), {}, std::move(itemClick));
}

QAlert::QAlert() {
  // Invisible until showWithStyle animates alpha to 1.
  setAlpha(0);
  const auto window = kit::Application::shared().keyWindow();
  // Falls back to the screen's size when there is no key window.
  setFrame(window ? window->bounds() : kit::Rect{0, 0, screenWidth(), screenHeight()});
}

std::shared_ptr<QAlert> QAlert::attachedToKeyWindow() {
  auto alert = std::make_shared<QAlert>();
  if (auto window = kit::Application::shared().keyWindow()) window->addSubview(alert);
  return alert;
}

QAlertMetrics QAlert::metrics() const {
  // Recomputed on each call, so changing the items or title after the list exists changes the
  // heights it is given.
  return QAlertMetrics::make(screenWidth(), actionSheetItems.size(), title.has_value());
}

bool QAlert::isWarning(int row) const {
  // Duplicates in warningIndexs make no difference; a row is a warning if listed at least once.
  return std::find(warningIndexs.begin(), warningIndexs.end(), row) != warningIndexs.end();
}

void QAlert::showWithStyle(int style, double showDuration, double existDuration, double hideDuration) {
  this->style = style;
  this->showDuration = showDuration;
  this->existDuration = existDuration;
  this->hideDuration = hideDuration;
  // Other styles build nothing, so mainView() stays null and only the fade-in happens.
  if (style == actionSheetStyle) buildActionSheet();
  const QAlertMetrics sheet = metrics();
  kit::animate(showDuration, 0, kSpringDamping, kSpringVelocity, kit::AnimationOptions::none, [&] {
    setAlpha(1);
    if (auto container = mainView()) {
      // Bottom-aligned: on a 667-point screen a 490-point list puts the container at y = 177.
      container->setFrame({0, screenHeight() - sheet.listHeight, screenWidth(), sheet.listHeight});
    }
  });
}

void QAlert::hide() {
  // completed runs at once, before the sheet has slid out.
  if (completed) completed();
  kit::animate(
      hideDuration, 0, kSpringDamping, kSpringVelocity, kit::AnimationOptions::none,
      [&] {
        // The container collapses to zero height at the screen's bottom edge while the dimming
        // layer fades out.
        if (auto container = mainView()) container->setFrame({0, screenHeight(), screenWidth(), 0});
        if (auto dimming = backgroundView()) dimming->setAlpha(0);
      },
      kit::bindWeak(this, &QAlert::removeFromSuperview));
}

void QAlert::tapBack() { hide(); }

void QAlert::buildActionSheet() {
  const QAlertMetrics sheet = metrics();
  // Order matters: the dimming layer goes in first so the container lies above it, and addList
  // adds the table to mainView(), which addSheetContainer must have set.
  addDimmingLayer();
  addSheetContainer(sheet);
  addList(sheet);
  kit::log(std::to_string(sheet.listHeight));
}

void QAlert::addDimmingLayer() {
  // The bundle image is a translucent tile; stretched it looks as it does tiled.
  auto dimming = std::make_shared<kit::ImageView>(bounds());
  dimming->setImage(kit::Image::named(kDimmingImage));
  dimming->setUserInteractionEnabled(true);
  // A tap outside the sheet lands here and only hides it.
  dimming->addGestureRecognizer(std::make_shared<kit::TapGestureRecognizer>(kit::bindWeak(this, &QAlert::tapBack)));
  addSubview(dimming);
  backgroundView_ = dimming;
}

void QAlert::addSheetContainer(const QAlertMetrics& sheet) {
  // Just below the screen until it slides in.
  const double height = sheet.rowHeight * double(actionSheetItems.size() + 1) + kContainerExtraHeight;
  auto container = std::make_shared<kit::ImageView>(kit::Rect{0, screenHeight(), screenWidth(), height});
  container->setBackgroundColor(kit::Color::whiteColor());
  container->setUserInteractionEnabled(true);
  addSubview(container);
  mainView_ = container;
}

void QAlert::addList(const QAlertMetrics& sheet) {
  auto list =
      std::make_shared<kit::TableView>(kit::Rect{0, 0, screenWidth(), sheet.listHeight}, kit::TableViewStyle::plain);
  list->setBounces(false);
  list->setScrollEnabled(sheet.scrolls);
  list->setSeparatorInset({0, kSeparatorInset, 0, kSeparatorInset});
  // The factory captures the row height by value, so every cell of this list uses the height
  // measured while building.
  list->registerCell(cellIdentifier, [rowHeight = sheet.rowHeight] { return std::make_shared<ItemCell>(rowHeight); });
  auto self = kit::sharedSelf(this);
  // The table gets weak pointers, so it does not own the alert it reports to.
  list->setDataSource(std::weak_ptr<kit::TableViewDataSource>(self));
  list->setDelegate(std::weak_ptr<kit::TableViewDelegate>(self));
  mainView()->addSubview(list);
  tableView_ = list;
}

// One section: the section index is ignored.
int QAlert::numberOfRowsInSection(kit::TableView&, int) { return int(actionSheetItems.size()); }

std::shared_ptr<kit::TableViewCell> QAlert::cellForRowAtIndexPath(kit::TableView& tableView,
                                                                  const kit::IndexPath& indexPath) {
  // The cast relies on cellIdentifier being registered with the ItemCell factory in addList.
  auto cell = std::static_pointer_cast<ItemCell>(tableView.dequeueReusableCell(cellIdentifier, indexPath));
  // at() throws if the table asks for a row beyond the items.
  cell->show(actionSheetItems.at(std::size_t(indexPath.row)), isWarning(indexPath.row));
  return cell;
}

double QAlert::heightForRowAtIndexPath(kit::TableView&, const kit::IndexPath&) { return metrics().rowHeight; }

double QAlert::heightForHeaderInSection(kit::TableView&, int) { return metrics().titleHeight; }

double QAlert::heightForFooterInSection(kit::TableView&, int) { return metrics().footerHeight; }

std::shared_ptr<kit::View> QAlert::viewForHeaderInSection(kit::TableView&, int) {
  // No title: no header view, and metrics gives the header zero height.
  if (!title) return nullptr;
  auto label = std::make_shared<kit::Label>(kit::Rect{0, 0, screenWidth(), metrics().rowHeight});
  label->setText(*title);
  label->setTextAlignment(kit::TextAlignment::center);
  styleCaption(*label);
  label->setBackgroundColor(kGapGrey);
  return label;
}

std::shared_ptr<kit::View> QAlert::viewForFooterInSection(kit::TableView&, int) {
  const QAlertMetrics sheet = metrics();
  auto footer = std::make_shared<kit::View>(kit::Rect{0, 0, screenWidth(), sheet.footerHeight});
  footer->setBackgroundColor(kGapGrey);
  // The button sits below the grey gap of cancelGap points, filling the rest of the footer.
  auto cancel = std::make_shared<kit::Button>(kit::Rect{0, QAlertMetrics::cancelGap, screenWidth(), sheet.rowHeight},
                                              kit::ButtonType::system);
  cancel->setTitle(cancelTitle.value_or(kDefaultCancelTitle));
  cancel->setTitleColor(kit::Color::blackColor());
  styleCaption(*cancel->titleLabel());
  cancel->setFont(kit::Font::system(kCaptionFontSize));
  cancel->setBackgroundImage(QTool::imageWithColor(kit::Color::whiteColor()));
  cancel->setBackgroundImage(kit::Image::named(kDimmingImage), kit::ControlState::highlighted);
  // The cancel button only hides; itemClick is not called.
  cancel->addTarget(kit::bindWeak(this, &QAlert::hide), kit::ControlEvent::touchUpInside);
  footer->addSubview(cancel);
  return footer;
}

void QAlert::didSelectRowAtIndexPath(kit::TableView&, const kit::IndexPath& indexPath) {
  // The index is the row in actionSheetItems; the block runs before the sheet starts hiding.
  if (itemClick) itemClick(indexPath.row);
  hide();
}
