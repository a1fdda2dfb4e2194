#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "kit/ui/View.h"

namespace kit {

class ActivityIndicator;
class Label;
class ScrollView;

enum class RefreshState { idle, pulling, refreshing, noMoreData };

// What a refresh header and a refresh footer share: a strip that lives as a subview of a scroll
// view, follows its offset, size and drags, and runs one callback per refresh. While any strip of
// the same scroll view refreshes, no other starts, so a screen never has two loads running.
class RefreshControl : public View {
 public:
  using Callback = std::function<void()>;

  static constexpr double height = 54;

  ~RefreshControl() override;

  RefreshState state() const { return state_; }
  bool isRefreshing() const { return state_ == RefreshState::refreshing; }
  void setRefreshingCallback(Callback callback) { callback_ = std::move(callback); }

  // Starts a refresh as a pull would (nothing while one runs here or on the scroll view).
  void beginRefreshing();
  void endRefreshing();

  // The text shown in a state, replacing the default.
  void setTitle(std::string title, RefreshState state);
  const std::string& titleLabelText() const;

  // The first strip of type T in a scroll view, or nullptr.
  template <class T>
  static std::shared_ptr<T> in(const View& scrollView) {
    for (const auto& subview : scrollView.subviews()) {
      if (auto found = std::dynamic_pointer_cast<T>(subview)) return found;
    }
    return nullptr;
  }

  // Puts a new strip of type T into a scroll view in place of the one it had.
  template <class T>
  static std::shared_ptr<T> installIn(View& scrollView, Callback callback) {
    if (auto old = in<T>(scrollView)) old->removeFromSuperview();
    auto strip = std::make_shared<T>(std::move(callback));
    scrollView.addSubview(strip);
    return strip;
  }

  void willMoveToSuperview(View* newSuperview) override;
  void didMoveToSuperview() override;
  void layoutSubviews() override;

 protected:
  explicit RefreshControl(std::array<std::string, 4> titles);

  // The scroll view while attached (a strip may outlive it).
  std::shared_ptr<ScrollView> scrollView() const { return scrollView_.lock(); }
  void setState(RefreshState state);
  // Whether this or another strip of the scroll view is refreshing.
  bool scrollViewIsRefreshing() const;

  // Hooks, called while attached.
  virtual void attached(ScrollView& scrollView) = 0;
  virtual void detached(ScrollView& scrollView) = 0;
  virtual void offsetChanged(ScrollView& scrollView) = 0;
  virtual void contentSizeChanged(ScrollView&) {}
  virtual void dragEnded(ScrollView&) {}
  virtual void didBeginRefreshing(ScrollView& scrollView) = 0;
  virtual void didEndRefreshing(ScrollView& scrollView) = 0;

 private:
  void runCallback();

  std::weak_ptr<ScrollView> scrollView_;  // the superview, while attached
  Callback callback_;
  RefreshState state_ = RefreshState::idle;
  std::array<std::string, 4> titles_;
  std::shared_ptr<Label> titleLabel_;
  std::shared_ptr<ActivityIndicator> spinner_;
};

}  // namespace kit
