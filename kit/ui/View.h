#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "kit/gfx/Color.h"
#include "kit/gfx/ContentMode.h"
#include "kit/gfx/Geometry.h"
#include "kit/ui/Responder.h"

namespace kit {

class Canvas;
class GestureRecognizer;
class ViewAnimationState;
class Window;
struct ViewPresentation;
enum class AnimatedProperty : int;

// A rectangle on screen that owns its subviews (front-most last) and knows its superview
// weakly. Geometry follows the platform: `center` in the superview's bounds coordinates, `bounds`
// in its own (its origin scrolls the content), `transform` about the centre; `frame` is derived.
// A view draws its content in `draw` and places its subviews in `layoutSubviews`; the background,
// corner radius, border and shadow are drawn for it. Make views with std::make_shared.
class View : public Responder, public std::enable_shared_from_this<View> {
 public:
  View();
  explicit View(Rect frame);
  ~View() override;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  // Geometry. Changing frame, bounds, centre or transform tells the frame observers; a new
  // size asks for layout. Inside an animation block the change is drawn interpolated.
  Rect frame() const;
  virtual void setFrame(Rect frame);
  const Rect& bounds() const { return bounds_; }
  virtual void setBounds(Rect bounds);
  Point center() const { return center_; }
  void setCenter(Point center);
  const AffineTransform& transform() const { return transform_; }
  void setTransform(const AffineTransform& transform);

  // Appearance.
  const Color& backgroundColor() const { return backgroundColor_; }
  void setBackgroundColor(Color color);
  double alpha() const { return alpha_; }
  void setAlpha(double alpha);
  bool isHidden() const { return hidden_; }
  void setHidden(bool hidden);
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
  bool clipsToBounds() const { return clipsToBounds_; }
  void setClipsToBounds(bool clips);
  ContentMode contentMode() const { return contentMode_; }
  void setContentMode(ContentMode mode);
  double cornerRadius() const { return cornerRadius_; }
  void setCornerRadius(double radius);
  double borderWidth() const { return borderWidth_; }
  void setBorderWidth(double width);
  const Color& borderColor() const { return borderColor_; }
  void setBorderColor(Color color);
  // A shadow shows when its opacity is above 0; the defaults are the platform's.
  const Color& shadowColor() const { return shadowColor_; }
  void setShadowColor(Color color);
  double shadowOpacity() const { return shadowOpacity_; }
  void setShadowOpacity(double opacity);
  Size shadowOffset() const { return shadowOffset_; }
  void setShadowOffset(Size offset);
  double shadowRadius() const { return shadowRadius_; }
  void setShadowRadius(double radius);

  // The tree.
  // nullptr also when the superview is not held by a shared_ptr.
  std::shared_ptr<View> superview() const;
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(std::shared_ptr<View> view);
  void insertSubview(std::shared_ptr<View> view, std::size_t index);
  void insertSubviewAbove(std::shared_ptr<View> view, const View* sibling);
  void insertSubviewBelow(std::shared_ptr<View> view, const View* sibling);
  void removeFromSuperview();
  void bringSubviewToFront(const View* view);
  void sendSubviewToBack(const View* view);
  bool isDescendantOf(const View* ancestor) const;
  // The window at the root of this tree, if any.
  Window* window() const;
  // Depth first, this view first; nullptr when no view has the tag.
  std::shared_ptr<View> viewWithTag(int tag);

  // The view controller whose root view this is: next in the responder chain.
  void setViewController(std::weak_ptr<Responder> controller) { viewController_ = std::move(controller); }
  std::shared_ptr<Responder> viewController() const { return viewController_.lock(); }
  Responder* nextResponder() const override;

  // Hit testing and coordinates. Points are in this view's bounds coordinates. hitTest skips
  // hidden, nearly transparent and non-interactive views, and points outside clipping views.
  virtual std::shared_ptr<View> hitTest(Point point);
  virtual bool pointInside(Point point) const;
  // `other` nullptr: the window's coordinates.
  Point convertPointToView(Point point, const View* other) const;
  Point convertPointFromView(Point point, const View* other) const;
  Rect convertRectToView(Rect rect, const View* other) const;
  Rect convertRectFromView(Rect rect, const View* other) const;

  // Layout: layoutSubviews runs once per setNeedsLayout, before the next frame is drawn (or at
  // layoutIfNeeded).
  void setNeedsLayout();
  void layoutIfNeeded();
  bool needsLayout() const { return needsLayout_; }
  virtual void layoutSubviews() {}
  virtual Size sizeThatFits(Size size) const;
  void sizeToFit();

  // Drawing: the content, in bounds coordinates, over the background and under the subviews.
  virtual void draw(Canvas& canvas);
  // Asks the window to draw the next frame.
  void setNeedsDisplay();

  // Gesture recognizers, tried from the touched view up to the window.
  void addGestureRecognizer(std::shared_ptr<GestureRecognizer> recognizer);
  void removeGestureRecognizer(const GestureRecognizer* recognizer);
  const std::vector<std::shared_ptr<GestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }
  // Whether a touch that hit this view keeps `recognizer` (attached to an ancestor) from
  // starting: controls keep their own taps, as the platform's do.
  virtual bool preventsAncestorGesture(const GestureRecognizer& recognizer) const;

  // Resigns the first responder when it is this view or inside it; answers whether none is left.
  bool endEditing(bool force);
  bool isFirstResponder() const override;
  bool resignFirstResponder() override;
  bool becomeFirstResponder() override;
  // A bar the keyboard area shows on top of its keys while this view is the first responder.
  const std::shared_ptr<View>& inputAccessoryView() const { return inputAccessoryView_; }
  void setInputAccessoryView(std::shared_ptr<View> view) { inputAccessoryView_ = std::move(view); }
  // Called by the window once this view has become, or stopped being, the first responder
  // (before the keyboard shows or hides).
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}

  // Called with the view after each change of its frame (what key-value observing of "frame"
  // gave); one callback per owner.
  void addFrameObserver(const void* owner, std::function<void(View&)> callback);
  void removeFrameObserver(const void* owner);

  // Hooks for subclasses.
  virtual void willMoveToSuperview(View* newSuperview) { (void)newSuperview; }
  virtual void didMoveToSuperview() {}
  virtual void didMoveToWindow() {}
  virtual void didAddSubview(View& subview) { (void)subview; }
  virtual void willRemoveSubview(View& subview) { (void)subview; }

  // What the drawing shows at `time` (run-loop clock): the model values, or values between
  // while an animation runs.
  ViewPresentation presentation(double time) const;
  // Whether an animation of this view is still running at `time`.
  bool isAnimating(double time) const;
  // Forgets animations finished by `time`; answers whether one still runs.
  bool pruneAnimations(double time);
  // Drops the animations; their completions run with finished = false.
  void removeAllAnimations();
  // Kit-internal: the animation record, made on first use.
  ViewAnimationState& animationState();

 private:
  void changeGeometry(Point center, Rect bounds, const AffineTransform& transform);
  void notifyFrameObservers();
  void attachSubview(const std::shared_ptr<View>& view, std::size_t index);
  void moveToWindow(Window* window);
  void willAnimate(AnimatedProperty property);
  AffineTransform transformToSuperview() const;
  AffineTransform transformToWindow() const;

  // Not owning, and a raw pointer so that subviews can be added in constructors (where
  // weak_from_this is still empty); the superview clears it whenever it lets go.
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::weak_ptr<Responder> viewController_;
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers_;
  struct FrameObserver {
    const void* owner;
    std::function<void(View&)> callback;
  };
  std::vector<FrameObserver> frameObservers_;
  std::unique_ptr<ViewAnimationState> animation_;
  std::shared_ptr<View> inputAccessoryView_;

  Point center_;
  Rect bounds_;
  AffineTransform transform_;
  Color backgroundColor_ = Color::clearColor();
  double alpha_ = 1;
  bool hidden_ = false;
  int tag_ = 0;
  bool userInteractionEnabled_ = true;
  bool clipsToBounds_ = false;
  bool needsLayout_ = true;
  ContentMode contentMode_ = ContentMode::scaleToFill;
  double cornerRadius_ = 0;
  double borderWidth_ = 0;
  Color borderColor_ = Color::blackColor();
  Color shadowColor_ = Color::blackColor();
  double shadowOpacity_ = 0;
  Size shadowOffset_{0, -3};
  double shadowRadius_ = 3;
};

}  // namespace kit
