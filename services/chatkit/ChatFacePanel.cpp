/*
 * Lays out the emoji panel. It has a paging scroll view holding the selected tab's screens, a page
 * control beneath it that PageTracker keeps in step, and a bottom tab strip. setPages and
 * selectPage rebuild the screens, while buildTabStrip rebuilds every tab button and the send
 * button. perScreen decides how many emotions one screen holds, reserving the last cell for a
 * delete key on plain pages; screenCount and buildScreens both depend on it, so the count and the
 * layout always agree. Taps reach the owner only through the four callbacks, and each is checked
 * before it is called.
 */
#include "services/chatkit/ChatFacePanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kit/gfx/Image.h"
#include "kit/ui/ImageView.h"

namespace services {
namespace {

constexpr kit::Color panelColor = kit::Color::rgb(240, 240, 240);
constexpr kit::Color brandColor = kit::Color::rgb(78, 157, 254);
constexpr kit::Color selectedTabColor = kit::Color::rgb(228, 228, 228);

}  // namespace

// Keeps the page control on the screen the paging view rests on.
class ChatFacePanel::PageTracker : public kit::ScrollViewDelegate {
 public:
  explicit PageTracker(std::weak_ptr<kit::PageControl> pageControl) : pageControl_(std::move(pageControl)) {}

  // Rounds the scroll offset to the nearest whole screen. With a width of 320, an offset of 480
  // (1.5 screens) rounds to page 2, and an offset of 400 (1.25 screens) stays on page 1.
  void scrollViewDidScroll(kit::ScrollView& scrollView) override {
    const auto control = pageControl_.lock();
    const double width = scrollView.bounds().width();
    // A zero or negative width would divide by zero, so it leaves the page control as it is.
    if (!control || width <= 0) return;
    control->setCurrentPage(static_cast<int>(std::lround(scrollView.contentOffset().x / width)));
  }

 private:
  std::weak_ptr<kit::PageControl> pageControl_;
};

ChatFacePanel::ChatFacePanel(kit::Rect frame) : View(frame) {
  setBackgroundColor(panelColor);
  const double width = frame.width();
  // The grid takes whatever height the tab strip and page control leave: a 216-high panel gives
  // 216 − 37 − 16 = 163.
  const double gridHeight = frame.height() - tabStripHeight - pageControlHeight;

  screens_ = std::make_shared<kit::ScrollView>(kit::Rect{0, 0, width, gridHeight});
  screens_->setPagingEnabled(true);
  screens_->setShowsHorizontalScrollIndicator(false);
  addSubview(screens_);

  pageControl_ = std::make_shared<kit::PageControl>(kit::Rect{0, gridHeight, width, pageControlHeight});
  pageControl_->setHidesForSinglePage(true);
  pageControl_->setPageIndicatorTintColor(kit::Color::white(0.8));
  pageControl_->setCurrentPageIndicatorTintColor(kit::Color::white(0.5));
  addSubview(pageControl_);

  tracker_ = std::make_shared<PageTracker>(pageControl_);
  screens_->setDelegate(tracker_);

  tabStrip_ = std::make_shared<kit::View>(kit::Rect{0, frame.height() - tabStripHeight, width, tabStripHeight});
  tabStrip_->setBackgroundColor(kit::Color::whiteColor());
  addSubview(tabStrip_);
  // The strip is built here with no pages yet, so the send button exists before any setPages call.
  buildTabStrip();
}

void ChatFacePanel::setPages(std::vector<EmotionPage> pages) {
  pages_ = std::move(pages);
  // selected_ is reset before buildTabStrip, because that function marks tab selected_ as chosen.
  // An old index could otherwise point past the new pages.
  selected_ = 0;
  buildTabStrip();
  buildScreens();
}

void ChatFacePanel::selectPage(std::size_t index) {
  // An index past the last page is ignored and nothing changes.
  if (index >= pages_.size()) return;
  selected_ = index;
  // Only the buttons' look changes here; the strip itself is not rebuilt.
  for (std::size_t tab = 0; tab < tabButtons_.size(); ++tab) {
    tabButtons_[tab]->setSelected(tab == index);
    tabButtons_[tab]->setBackgroundColor(tab == index ? selectedTabColor : kit::Color::whiteColor());
  }
  buildScreens();
}

std::size_t ChatFacePanel::perScreen(const EmotionPage& page) {
  // Rows and columns are treated as at least 1, so a page with 0 rows and 8 columns gives 8 cells
  // instead of none.
  const std::size_t cells = static_cast<std::size_t>(std::max(page.rows, 1) * std::max(page.columns, 1));
  // A plain emoji screen keeps its last cell for the delete key.
  const bool plain = !page.emotions.empty() && page.emotions.front().kind == EmotionKind::plain;
  // A 3 × 7 plain page holds 20 emotions per screen. A 1 × 1 plain page keeps its single cell for
  // an emotion and shows no delete key.
  return plain && cells > 1 ? cells - 1 : cells;
}

int ChatFacePanel::screenCount() const {
  if (selected_ >= pages_.size()) return 0;
  const EmotionPage& page = pages_[selected_];
  const std::size_t each = perScreen(page);
  // Rounds up: 45 emotions at 20 per screen gives (45 + 19) / 20 = 3 screens. An empty page still
  // takes 1 screen, so the page control shows one page.
  return static_cast<int>(std::max<std::size_t>(1, (page.emotions.size() + each - 1) / each));
}

void ChatFacePanel::buildTabStrip() {
  // Old tabs and the old send button are taken out before rebuilding; otherwise each call would
  // stack a new set on top.
  for (const auto& button : tabButtons_) button->removeFromSuperview();
  tabButtons_.clear();
  if (sendButton_) sendButton_->removeFromSuperview();

  for (std::size_t index = 0; index < pages_.size(); ++index) {
    auto tab = std::make_shared<kit::Button>(
        kit::Rect{static_cast<double>(index) * tabButtonWidth, 0, tabButtonWidth, tabStripHeight});
    // When no image has the given name, the tabImage text itself becomes the tab's title, such as
    // an emoji.
    if (auto image = kit::Image::named(pages_[index].tabImage)) {
      // Tab images come in any size: each is fitted into the strip.
      auto icon = std::make_shared<kit::ImageView>(tab->bounds().insetBy(6, 4));
      icon->setImage(std::move(image));
      icon->setContentMode(kit::ContentMode::scaleAspectFit);
      icon->setUserInteractionEnabled(false);
      tab->addSubview(std::move(icon));
    } else {
      tab->setTitle(pages_[index].tabImage);
      tab->setFont(kit::Font::system(22));
    }
    tab->setSelected(index == selected_);
    tab->setBackgroundColor(index == selected_ ? selectedTabColor : kit::Color::whiteColor());
    // Each tab captures its own index, so tapping it selects that page.
    tab->addTarget([this, index](kit::Control&) { selectPage(index); }, kit::ControlEvent::touchUpInside, this);
    tabStrip_->addSubview(tab);
    tabButtons_.push_back(std::move(tab));
  }

  const double width = bounds().width();
  // The send button sits at the right end of the strip, tabButtonWidth wide, and is added after
  // the tabs.
  sendButton_ = std::make_shared<kit::Button>(kit::Rect{width - tabButtonWidth, 0, tabButtonWidth, tabStripHeight});
  sendButton_->setTitle(sendTitle);
  sendButton_->setFont(kit::Font::system(15));
  sendButton_->setBackgroundColor(brandColor);
  sendButton_->addTarget(
      [this](kit::Control&) {
        if (onSend) onSend();
      },
      kit::ControlEvent::touchUpInside, this);
  tabStrip_->addSubview(sendButton_);
}

void ChatFacePanel::buildScreens() {
  // The subviews are copied first, because removeFromSuperview changes the list while it is being
  // walked.
  for (const auto& screen : std::vector(screens_->subviews())) screen->removeFromSuperview();
  const double width = screens_->bounds().width();
  const double height = screens_->bounds().height();
  const int screens = screenCount();
  // The content is one width per screen: 3 screens on a 320-wide view give 960. The view goes back
  // to the first screen, and the page control is reset to match.
  screens_->setContentSize({width * screens, height});
  screens_->setContentOffset({0, 0});
  pageControl_->setNumberOfPages(screens);
  pageControl_->setCurrentPage(0);
  // With no pages, the scroll view stays empty with zero screens.
  if (selected_ >= pages_.size()) return;

  const EmotionPage& page = pages_[selected_];
  const int rows = std::max(page.rows, 1);
  const int columns = std::max(page.columns, 1);
  const double cellWidth = width / columns;
  const double cellHeight = height / rows;
  const std::size_t each = perScreen(page);
  // A plain page is detected by perScreen having reserved a cell, so the delete key appears
  // exactly when a cell was held back for it.
  const bool plain = each < static_cast<std::size_t>(rows * columns);
  // Cell 9 with 7 columns sits at column 2, row 1, offset by screen × width for its screen.
  const auto cellFrame = [&](int screen, std::size_t cell) {
    const double column = static_cast<double>(cell % static_cast<std::size_t>(columns));
    const double row = static_cast<double>(cell / static_cast<std::size_t>(columns));
    return kit::Rect{screen * width + column * cellWidth, row * cellHeight, cellWidth, cellHeight};
  };
  for (int screen = 0; screen < screens; ++screen) {
    const std::size_t first = static_cast<std::size_t>(screen) * each;
    // The last screen may hold fewer emotions: 45 at 20 per screen leaves 5 on the third.
    const std::size_t last = std::min(first + each, page.emotions.size());
    for (std::size_t index = first; index < last; ++index) {
      screens_->addSubview(makeEmotionButton(page.emotions[index], cellFrame(screen, index - first)));
    }
    // The delete key takes the reserved cell at index each, which is the grid's last cell. On a 3
    // × 7 page that is cell 20 (row 2, column 6), even on a screen that is only partly filled.
    if (plain) screens_->addSubview(makeDeleteButton(cellFrame(screen, each)));
  }
}

std::shared_ptr<kit::Button> ChatFacePanel::makeEmotionButton(const Emotion& emotion, kit::Rect frame) {
  auto button = std::make_shared<kit::Button>(frame);
  // Plain emotions show their thumbnail text as the title. The others show the image of that name,
  // fitted inside a 6-point inset.
  if (emotion.kind == EmotionKind::plain) {
    button->setTitle(emotion.thumbnail);
    button->setFont(kit::Font::system(26));
  } else {
    button->setImage(kit::Image::named(emotion.thumbnail));
    button->imageView()->setContentMode(kit::ContentMode::scaleAspectFit);
    button->setContentEdgeInsets({6, 6, 6, 6});
  }
  button->addTarget(
      [this, emotion](kit::Control&) {
        // A plain pick sends only the emotion's id to onEmojiPicked; any other kind sends the
        // whole emotion to onEmotionChosen.
        if (emotion.kind == EmotionKind::plain) {
          if (onEmojiPicked) onEmojiPicked(emotion.id);
        } else if (onEmotionChosen) {
          onEmotionChosen(emotion);
        }
      },
      kit::ControlEvent::touchUpInside, this);
  return button;
}

std::shared_ptr<kit::Button> ChatFacePanel::makeDeleteButton(kit::Rect frame) {
  auto button = std::make_shared<kit::Button>(frame);
  button->setImage(kit::Image::named(deleteImage));
  button->addTarget(
      [this](kit::Control&) {
        if (onDeleteBackward) onDeleteBackward();
      },
      kit::ControlEvent::touchUpInside, this);
  return button;
}

}  // namespace services
